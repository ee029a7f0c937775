/*
 * Publishes posts for two users straight on the server, then checks that alice's page lists just
 * her own and that deleting one needs a confirmation. At the end the page and the server are
 * compared for both of her posts.
 */
#include "journeys/account/AccountJourney.h"

namespace jorvex {
namespace {

class MyMomentsJourney : public AccountJourney {
protected:
    // Returns the new post's id as text, ready to be appended to a /moment/ address.
    QString post(const QString& username, const QString& content)
    {
        const auto response = server.as(username).post(
            "/moment/publish", {{"content", content}, {"content_type", 1}, {"visibility", 2}});
        EXPECT_EQ(response.code(), 0);
        return QString::number(response.data()["id"].toInteger());
    }
};

TEST_F(MyMomentsJourney, OnlyTheOwnPostsAreListedAndOneIsDeletedAfterConfirmation)
{
    const auto first = post("alice", "Sunrise over the lake");
    const auto second = post("alice", "Coffee time");
    // Gives the page a post it has to leave out.
    post("bob", "Bob's own news");
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > My moments");
    item("MyMomentsPage > Sunrise over the lake");
    item("MyMomentsPage > Coffee time");
    EXPECT_FALSE(shows("MyMomentsPage > Bob's own news"));
    screenshots("my-moments");

    const auto deletes = findAll("MyMomentsPage > momentDelete");
    ASSERT_EQ(deletes.size(), 2);
    // Cancelled once and then repeated, so a deletion that ignored the question would leave one
    // post too few.
    click("MyMomentsPage > momentDelete");
    click("Cancel");
    click("MyMomentsPage > momentDelete");
    item("This moment cannot be restored after deletion. Delete it?");
    click("Delete");
    item("Moment deleted");
    EXPECT_EQ(findAll("MyMomentsPage > momentDelete").size(), 1);
    // What the list still shows is what the server still has.
    const bool keptFirst = shows("MyMomentsPage > Sunrise over the lake");
    EXPECT_NE(keptFirst, shows("MyMomentsPage > Coffee time"));
    EXPECT_EQ(server.as("alice").get("/moment/" + first).code() == 0, keptFirst);
    EXPECT_EQ(server.as("alice").get("/moment/" + second).code() == 0, !keptFirst);
}

} // namespace
} // namespace jorvex
