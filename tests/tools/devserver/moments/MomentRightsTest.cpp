#include "support/server/ServerTest.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {
namespace {

/// Bob posts for his friend alice; carol knows neither.
class MomentRights : public ServerTest {
protected:
    MomentRights()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(alice.id(), bob.id());
        contacts.books[alice.id()].remove(carol.id());
        contacts.books[carol.id()].remove(alice.id());
        contacts.books[bob.id()].remove(carol.id());
        contacts.books[carol.id()].remove(bob.id());
    }

    QString post(const Actor& author, int audience)
    {
        const auto response = author.post("/moment/publish", {{"content", "for friends"},
                                                              {"content_type", 1},
                                                              {"media_urls", QJsonArray()},
                                                              {"topics", QJsonArray()},
                                                              {"visibility", audience}});
        EXPECT_EQ(response.code(), 0);
        return QString::number(response.data()["id"].toInteger());
    }
    devserver::Response report(const Actor& actor, const QString& id, const QString& reason)
    {
        return actor.post("/report", {{"target_type", "moment"}, {"target_id", id}, {"reason", reason}});
    }
    QStringList feedOf(const Actor& actor)
    {
        QStringList ids;
        for (const auto& row : actor.get("/moment/list?page=1&page_size=20").data()["list"].toArray())
            ids << QString::number(row.toObject()["id"].toInteger());
        return ids;
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

TEST_F(MomentRights, APostIsReportedOnceInTheWordsPickedAndOnlyByWhoeverSeesIt)
{
    const auto id = post(bob, 2);
    EXPECT_EQ(report(alice, id, "Spam or Ads").code(), 0);
    EXPECT_EQ(report(alice, id, "垃圾广告").status, 400) << "one report per post and reporter";
    EXPECT_EQ(report(carol, id, "Other").status, 404) << "carol is no friend of bob";
    EXPECT_EQ(report(alice, "../../user/me", "Other").status, 404);

    const auto other = post(bob, 1);
    EXPECT_EQ(report(carol, other, "   ").status, 400);
    EXPECT_EQ(report(carol, other, QString(65, 'x')).status, 400);
    EXPECT_EQ(report(carol, other, "色情低俗").code(), 0) << "a public post is anyone's to report";
}

TEST_F(MomentRights, HidingKeepsAPostOrAnAuthorOutOfOnesFeedOnly)
{
    const auto first = post(bob, 1);
    const auto second = post(bob, 1);
    EXPECT_EQ(alice.post("/moment/" + first + "/block").code(), 0);
    EXPECT_THAT(feedOf(alice), testing::ElementsAre(second));
    EXPECT_THAT(feedOf(carol), testing::IsSupersetOf({first, second})) << "carol hid nothing";

    EXPECT_EQ(alice.post("/moment/block-user/" + bob.id()).code(), 0);
    EXPECT_THAT(feedOf(alice), testing::IsEmpty());
    EXPECT_EQ(bob.post("/moment/" + first + "/block").status, 400) << "one's own post";
    EXPECT_EQ(bob.post("/moment/block-user/" + bob.id()).status, 400);
    EXPECT_EQ(alice.post("/moment/block-user/nobody").status, 404);
}

TEST_F(MomentRights, OnlyTheAuthorMakesAPostPrivateOrDeletesIt)
{
    const auto id = post(bob, 2);
    EXPECT_EQ(alice.put("/moment/" + id, {{"visibility", 4}}).status, 403);
    EXPECT_EQ(alice.remove("/moment/" + id).status, 403);
    EXPECT_EQ(bob.put("/moment/" + id, {{"visibility", 4}}).code(), 0);
    EXPECT_THAT(feedOf(alice), testing::Not(testing::Contains(id)));
    EXPECT_EQ(alice.remove("/moment/" + id).status, 404) << "a private post is as if there were none";
    EXPECT_EQ(bob.remove("/moment/" + id).code(), 0);
    EXPECT_EQ(bob.get("/moment/" + id).status, 404);
}

} // namespace
} // namespace jorvex
