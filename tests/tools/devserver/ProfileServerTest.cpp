#include "support/server/ServerTest.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

class DevServerProfile : public ServerTest {
protected:
    QStringList blockedBy(const Actor& actor)
    {
        QStringList ids;
        for (const auto& entry : actor.get("/user/blocked").data()["list"].toArray())
            ids << entry.toObject()["user_id"].toString();
        return ids;
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(DevServerProfile, BlockingIsListedCheckedAndUndone)
{
    EXPECT_EQ(alice.post("/user/blocked", {{"user_id", bob.id()}}).code(), 0);
    EXPECT_EQ(alice.post("/user/blocked", {{"user_id", carol.id()}}).code(), 0);
    EXPECT_EQ(alice.post("/user/blocked", {{"user_id", bob.id()}}).message(), "该用户已在黑名单中");
    EXPECT_EQ(alice.post("/user/blocked", {{"user_id", alice.id()}}).code(), 400);
    EXPECT_THAT(blockedBy(alice), testing::ElementsAre(carol.id(), bob.id()));
    EXPECT_TRUE(blockedBy(bob).isEmpty());

    // By uuid or by record number, and only in one direction.
    const auto bobNumber = QString::number(server.user("bob").id);
    EXPECT_EQ(alice.get("/user/blocked/check?user_id=" + bobNumber).data()["is_blocked"], true);
    EXPECT_EQ(bob.get("/user/blocked/check?user_id=" + alice.id()).data()["is_blocked"], false);
    EXPECT_EQ(alice.get("/user/blocked/check?user_id=").code(), 400);

    EXPECT_EQ(alice.remove("/user/blocked/" + bobNumber).code(), 0);
    EXPECT_EQ(alice.remove("/user/blocked/" + bob.id()).code(), 400);
    EXPECT_THAT(blockedBy(alice), testing::ElementsAre(carol.id()));

    const auto events = server.eventsFor("alice", "blocked_users_changed");
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events.last()["is_blocked"], false);
}

TEST_F(DevServerProfile, ABlockedSenderIsRefusedInThePrivateChatOnly)
{
    const auto chat = alice.chatWith("bob");
    const auto group = alice.createGroup("trio", {"bob", "carol"});
    bob.sendText(chat, "before");
    alice.post("/user/blocked", {{"user_id", bob.id()}});

    const auto refused =
        bob.post("/message/send", {{"chat_id", chat}, {"content", QJsonObject{{"text", "hi"}}}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.message(), "对方已将你加入黑名单，无法发送消息");
    // The one who blocks may still write, and a group is not a private chat.
    EXPECT_NO_THROW(alice.sendText(chat, "still mine"));
    EXPECT_NO_THROW(bob.sendText(group, "to all"));

    alice.remove("/user/blocked/" + bob.id());
    EXPECT_NO_THROW(bob.sendText(chat, "after"));
}

TEST_F(DevServerProfile, ARefusedSenderChangesNobodysInboxAndIsNotHeardTyping)
{
    const auto chat = alice.chatWith("bob");
    bob.sendText(chat, "before");
    alice.createGroup("later", {"carol"});
    alice.post("/user/blocked", {{"user_id", bob.id()}});
    const auto inboxes = [&] {
        return std::pair(alice.get("/chat/list").data(), bob.get("/chat/list").data());
    };
    const auto before = inboxes();
    server.clearLogs();

    bob.sendFrame("typing", {{"chat_id", chat}, {"action", "start"}});
    EXPECT_EQ(bob.post("/message/send", {{"chat_id", chat}, {"content", QJsonObject{{"text", "hi"}}}}).status,
              403);
    EXPECT_EQ(inboxes(), before);
    EXPECT_THAT(server.eventsFor("alice", "typing"), testing::IsEmpty());
    EXPECT_THAT(server.eventsFor("alice", "new_message"), testing::IsEmpty());
    // The one who blocks is still heard.
    alice.sendFrame("typing", {{"chat_id", chat}, {"action", "start"}});
    EXPECT_THAT(server.eventsFor("bob", "typing"), testing::SizeIs(1));
}

TEST_F(DevServerProfile, AFriendRequestCrossesNoBlockEitherWay)
{
    const auto ask = [](const Actor& from, const Actor& to) {
        return from.post("/contact/add", {{"user_id", to.id()}, {"message", "hi"}});
    };
    const auto pendingTo = [](const Actor& actor) {
        return actor.get("/contact/requests").data()[0]["id"].toInteger();
    };
    const auto decide = [](const Actor& actor, qint64 id, const QString& decision) {
        return actor.post("/contact/requests/decision", {{"id", id}, {"decision", decision}});
    };
    const auto areFriends = [&](const Actor& one, const Actor& other) {
        return server.backend().state<devserver::Contacts>().has(one.id(), other.id());
    };

    // Carol and Bob each asked Alice before she blocked them; Alice asked nobody.
    accepted(ask(carol, alice));
    accepted(ask(bob, carol));
    const auto fromBob = pendingTo(carol);
    alice.post("/user/blocked", {{"user_id", carol.id()}});
    bob.post("/user/blocked", {{"user_id", carol.id()}});

    EXPECT_EQ(ask(alice, carol).message(), "请先将对方移出黑名单");
    EXPECT_EQ(ask(carol, alice).message(), "对方已将你加入黑名单，无法添加好友");
    EXPECT_EQ(decide(alice, pendingTo(alice), "accept").message(), "请先将对方移出黑名单");
    EXPECT_EQ(decide(carol, fromBob, "accept").message(), "对方已将你加入黑名单，无法添加好友");
    EXPECT_FALSE(areFriends(alice, carol) || areFriends(carol, alice));
    EXPECT_FALSE(areFriends(bob, carol) || areFriends(carol, bob));
    // Turning a request down needs no friendship and crosses nothing.
    EXPECT_EQ(decide(alice, pendingTo(alice), "reject").code(), 0);

    bob.remove("/user/blocked/" + carol.id());
    EXPECT_EQ(decide(carol, fromBob, "accept").code(), 0);
    EXPECT_TRUE(areFriends(bob, carol));
}

TEST_F(DevServerProfile, AProfileSaysWhetherItsUserIsOnline)
{
    server.backend().state<devserver::Contacts>().befriend(alice.id(), bob.id());
    const auto status = [&] {
        return std::pair(alice.get("/user/" + bob.id()).data()["status"].toInt(),
                         alice.get("/contact/list").data()["list"][0]["status"].toInt());
    };
    EXPECT_EQ(status(), std::pair(0, 0));
    bob.setOnline(true);
    EXPECT_EQ(status(), std::pair(1, 1));
    bob.setOnline(false);
    EXPECT_EQ(status(), std::pair(0, 0));
}

TEST_F(DevServerProfile, CommonGroupsAreThoseThatBothBelongTo)
{
    alice.chatWith("bob");
    const auto both = alice.createGroup("both", {"bob"});
    const auto channel = alice.createChannel("news", {"bob", "carol"});
    alice.createGroup("without bob", {"carol"});
    bob.createGroup("without alice", {"carol"});

    const auto groups = alice.get("/user/" + bob.id() + "/common-groups").data()["groups"].toArray();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toObject()["id"], both);
    EXPECT_EQ(groups[1].toObject()["type"], 3);
    EXPECT_EQ(groups[1].toObject()["member_count"], 3);
    EXPECT_EQ(alice.get("/user/nobody/common-groups").code(), 404);
}

TEST_F(DevServerProfile, TheOwnProfileKeepsItsLimitsAndItsNamesUnique)
{
    const auto thumbs = [](int count) { return QString("👍🏽").repeated(count); };
    const struct {
        QJsonObject change;
        QString refusal;
    } cases[] = {
        {{{"nickname", "  "}}, "昵称不能为空"},
        {{{"nickname", thumbs(51)}}, "昵称最多100个字符"},
        {{{"bio", QString("b").repeated(501)}}, "个性签名最多500个字符"},
        {{{"username", "bob"}}, "该用户名已被使用"},
        {{{"username", "al-ice"}}, "用户名只能包含字母、数字和下划线"},
        {{{"avatar", "https://elsewhere.example/face.png"}}, "无效的头像"},
        {{{"nickname", thumbs(50)}, {"bio", QString("b").repeated(500)}, {"username", "alice_2"}}, "success"},
        {{{"avatar", ""}}, "success"},
    };
    for (const auto& [change, refusal] : cases)
        EXPECT_EQ(alice.put("/user/me", change).message(), refusal) << change.keys().first().toStdString();
    EXPECT_EQ(server.user("alice_2").nickname, thumbs(50));
    // Her old name is free again, and her new one is hers.
    EXPECT_EQ(bob.post("/user/check-username", {{"username", "alice_2"}}).data()["available"], false);
    EXPECT_EQ(bob.post("/user/check-username", {{"username", "alice"}}).data()["available"], true);
    EXPECT_EQ(alice.post("/user/check-username", {{"username", "alice_2"}}).data()["available"], true);
}

} // namespace
} // namespace jorvex
