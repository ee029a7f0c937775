#include "support/server/ServerTest.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Discovery.h"

#include <QUrlQuery>

namespace jorvex {
namespace {

class DevServerPeople : public ServerTest {
protected:
    /// The names of the hits for a keyword, as alice searches.
    QStringList hits(const QString& keyword, const Actor& searcher)
    {
        QUrlQuery query{{"type", "all"}};
        query.addQueryItem("keyword", QString(QUrl::toPercentEncoding(keyword)));
        const auto data = accepted(searcher.get("/user/search-all?" + query.toString(QUrl::FullyEncoded)));
        QStringList names;
        for (const auto& hit : data["list"].toArray())
            names.append(hit.toObject()["type"].toString() + ":" + hit.toObject()["name"].toString());
        return names;
    }

    QJsonArray requestsOf(const Actor& actor) { return actor.get("/contact/requests").data().toArray(); }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(DevServerPeople, FindsUsersByTheWholeOfAnIdUsernameOrPhoneAsTheirPrivacyAllows)
{
    auto& bobRecord = server.user("bob");
    const struct {
        QString keyword;
        QStringList found;
    } cases[] = {
        {bobRecord.uuid, {"user:Bob"}},
        {bobRecord.shortId, {"user:Bob"}},
        {bobRecord.phone, {"user:Bob"}},
        {"+86 " + bobRecord.phone, {"user:Bob"}},
        {"@BOB", {"user:Bob"}},
        {bobRecord.phone.left(6), {}},
        {"bo", {}},
        {"alice", {}}, // the searcher herself
        {"%", {}},
        {"_", {}},
        {"'", {}},
        {"' OR 1=1 --", {}},
        {"🙂", {}},
    };
    for (const auto& [keyword, found] : cases)
        EXPECT_EQ(hits(keyword, alice), found) << keyword.toStdString();

    accepted(bob.put("/user/privacy", {{"allow_phone_search", false}}));
    accepted(bob.put("/user/privacy", {{"allow_short_id_search", false}}));
    EXPECT_EQ(hits(bobRecord.phone, alice), QStringList());
    EXPECT_EQ(hits(bobRecord.shortId, alice), QStringList());
    EXPECT_EQ(hits("bob", alice), QStringList{"user:Bob"});
    EXPECT_FALSE(bob.get("/user/privacy").data()["allow_phone_search"].toBool());
    EXPECT_EQ(bob.put("/user/privacy", {{"phone_visibility", "friends"}}).code(), 400);
    EXPECT_EQ(accepted(bob.put("/user/privacy", {{"phone_visibility", "无"}}))["phone_visibility"], "nobody");
}

TEST_F(DevServerPeople, FindsPublicGroupsAndChannelsAndOnlyTheCallersOwnPrivateOnes)
{
    carol.createGroup("Secret Garden", {"bob"});
    const auto channel = carol.createChannel("Garden News", {});
    server.backend().chats().chat(channel).isPublic = true;

    EXPECT_EQ(hits("garden", bob), (QStringList{"group:Secret Garden", "channel:Garden News"}));
    EXPECT_EQ(hits("garden", alice), QStringList{"channel:Garden News"});
    const auto hit =
        accepted(alice.get("/user/search-all?keyword=" + channel))["list"].toArray()[0].toObject();
    EXPECT_EQ(hit["is_member"].toBool(), false);
    EXPECT_EQ(hit["member_count"].toInt(), 1);
}

TEST_F(DevServerPeople, AFriendRequestGoesThroughEachStateAndTellsBothSides)
{
    accepted(alice.post("/contact/add", {{"user_id", bob.id()}, {"message", "Hi, it's Alice"}}));
    EXPECT_EQ(alice.post("/contact/add", {{"user_id", alice.id()}}).code(), 400);
    const auto incoming = requestsOf(bob);
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming[0].toObject()["incoming"].toBool(), true);
    EXPECT_EQ(incoming[0].toObject()["status"].toString(), "pending");
    EXPECT_EQ(incoming[0].toObject()["message"].toString(), "Hi, it's Alice");
    EXPECT_EQ(requestsOf(alice)[0].toObject()["incoming"].toBool(), false);
    EXPECT_EQ(server.eventsFor("bob", "friend_requests_changed").last()["accepted"].toBool(), false);

    const auto id = incoming[0].toObject()["id"].toInt();
    EXPECT_EQ(alice.post("/contact/requests/decision", {{"id", id}, {"decision", "accept"}}).code(), 404);
    EXPECT_EQ(bob.post("/contact/requests/decision", {{"id", id}, {"decision", "maybe"}}).code(), 400);
    accepted(bob.post("/contact/requests/decision", {{"id", id}, {"decision", "accept"}}));
    EXPECT_EQ(bob.post("/contact/requests/decision", {{"id", id}, {"decision", "reject"}}).code(), 400);
    for (const auto* name : {"alice", "bob"})
        EXPECT_TRUE(server.eventsFor(name, "friend_requests_changed").last()["accepted"].toBool()) << name;
    EXPECT_EQ(requestsOf(alice)[0].toObject()["status"].toString(), "accepted");
    EXPECT_EQ(alice.get("/contact/list").data()["list"].toArray()[0].toObject()["uuid"].toString(), bob.id());
    EXPECT_EQ(bob.get("/contact/list").data()["list"].toArray()[0].toObject()["uuid"].toString(), alice.id());

    accepted(carol.post("/contact/add", {{"user_id", bob.id()}}));
    accepted(bob.post("/contact/requests/decision",
                      {{"id", requestsOf(bob)[0].toObject()["id"]}, {"decision", "reject"}}));
    EXPECT_EQ(requestsOf(carol)[0].toObject()["status"].toString(), "rejected");
    EXPECT_FALSE(server.eventsFor("carol", "friend_requests_changed").last()["accepted"].toBool());
    EXPECT_EQ(carol.get("/contact/list").data()["list"].toArray().size(), 0);
}

TEST_F(DevServerPeople, TellsASenderWhetherAMessageOfItsIdArrived)
{
    const auto chat = alice.chatWith("bob");
    alice.sendText(chat, "one copy", {{"msg_id", "batch-1"}});
    const auto status = [&](const Actor& actor, const QString& msgId) {
        return actor.post("/message/send-status", {{"chat_id", chat}, {"msg_id", msgId}});
    };
    EXPECT_EQ(accepted(status(alice, "batch-1"))["accepted"].toBool(), true);
    EXPECT_EQ(accepted(status(alice, "batch-2"))["accepted"].toBool(), false);
    // Bob did not send it, and Carol may not ask about a chat that is not hers.
    EXPECT_EQ(accepted(status(bob, "batch-1"))["accepted"].toBool(), false);
    EXPECT_NE(status(carol, "batch-1").code(), 0);
}

TEST_F(DevServerPeople, ListsTheDiscoverLinksAndAnnouncesAChange)
{
    devserver::publishDiscovery(server.backend(),
                                {{"a", "Docs", "https://docs.jorvex.example/", {}},
                                 {"b", "Old", "http://old.jorvex.example/", "/icons/b.png"}});
    const auto links = alice.get("/app/discovery").data().toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toObject()["title"].toString(), "Docs");
    EXPECT_EQ(links[1].toObject()["icon_url"].toString(), "/icons/b.png");
    EXPECT_EQ(server.eventsFor("carol", "discover_items_updated").size(), 1);
}

TEST_F(DevServerPeople, TheDemoGivesAliceACrowdOfFriendsWithChineseAndLatinNames)
{
    devserver::DevServer demo({.folder = scratchPath("demo"), .demoData = true});
    const auto list = accepted(Actor(demo, "alice").get("/contact/list?page=1&page_size=5000"));
    EXPECT_GE(list["total"].toInt(), 1'200);
    int chinese = 0, latin = 0;
    for (const auto& row : list["list"].toArray()) {
        const auto name = row.toObject()["name"].toString();
        chinese += name.front().unicode() >= 0x4E00 && name.front().unicode() <= 0x9FA5;
        latin += name.front().isLetter() && name.front().unicode() < 0x80;
    }
    EXPECT_GE(chinese, 600);
    EXPECT_GE(latin, 600);
    // The crowd knows nobody but Alice.
    EXPECT_EQ(accepted(Actor(demo, "bob").get("/contact/list"))["total"].toInt(), 7);
}

} // namespace
} // namespace jorvex
