#include "support/server/ServerTest.h"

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

} // namespace
} // namespace jorvex
