/*
 * Shares posts from the feed and reads back what reached the system clipboard. Bob publishes
 * through the server's API, Alice presses the share button, and the client reads the post again
 * before copying, so a test can change or delay that second reading. The last test checks the
 * underlying rules without a client: which posts may be shared, what text they give, and when two
 * readings count as the same post.
 */
#include "core/i18n/AppLocalizations.h"
#include "features/moments/share/MomentShare.h"
#include "support/journey/Journey.h"
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace jorvex {
namespace {

/// Alice and her friend bob.
class MomentShareJourney : public Journey {
protected:
    MomentShareJourney()
    {
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    }

    // Publishes as Bob and returns the new post's id. With pictures the content type is 2 and the
    // stored pictures' addresses go along; without, it is 1 and the list is empty.
    qint64 post(const QString& content, int audience, int pictures = 0)
    {
        QJsonArray urls;
        for (int number = 0; number < pictures; ++number)
            urls.append(devserver::storeDemoLandscape(server.backend(), "images", {320, 240}, number * 90));
        const auto response = server.as("bob").post("/moment/publish", {{"content", content},
                                                                        {"content_type", pictures ? 2 : 1},
                                                                        {"media_urls", urls},
                                                                        {"visibility", audience}});
        // Not an ASSERT, since those return without a value and this function has to return one.
        EXPECT_EQ(response.code(), 0);
        return response.data()["id"].toInteger();
    }

    /// The feed on its own, whose posts carry the share button.
    void openFeed()
    {
        router().go("/discover/square");
        item("momentsFeed");
    }

    // Fetched anew at each call, because the clipboard's data may become invalid once its contents
    // change.
    const QMimeData& clipboard() const { return *QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(MomentShareJourney, APublicPostIsSharedAsTheServerStillShowsItAndNoOtherOffersTo)
{
    post("Only for friends", 2);
    const auto text = post("Sunrise over the ridge", 1);
    signIn("alice");
    openFeed();
    item("momentsFeed > Sunrise over the ridge");
    // Alice sees two posts of Bob's, but the one for friends carries no button.
    ASSERT_EQ(findAll("momentsFeed > momentShare").size(), 1);

    click("momentsFeed > momentShare");
    item("Copied");
    EXPECT_EQ(clipboard().text(), "Bob\nSunrise over the ridge");
    screenshots("moment-shared");

    // The detail page names the action.
    click("momentsFeed > Sunrise over the ridge");
    item("momentDetailPage > momentShare > Share");
    screenshots("moment-detail-share");
    click("momentDetailPage > " + localized("back"));
    waitUntilGone("momentDetailPage");

    // Changed on the server since the feed showed it: it is not handed on.
    server.backend().state<devserver::Moments>().find(text)->content = "Sunset instead";
    // Without this, the text from the first share would still be there and the last check would
    // fail.
    QGuiApplication::clipboard()->clear();
    click("momentsFeed > momentShare");
    item("Post unavailable. Refresh and try again.");
    EXPECT_FALSE(clipboard().hasText());
}

TEST_F(MomentShareJourney, PicturesGoAsFilesWithTheAuthorsNameAndText)
{
    post("", 1, 2);
    signIn("alice");
    openFeed();
    click("momentsFeed > momentShare");
    item("Copied");
    // A post without text gives the name alone, with no line break after it.
    EXPECT_EQ(clipboard().text(), "Bob");
    const auto urls = clipboard().urls();
    ASSERT_EQ(urls.size(), 2);
    // QFileInfo reports size 0 for a missing file, so this covers existence as well as content.
    for (const auto& url : urls)
        EXPECT_GT(QFileInfo(url.toLocalFile()).size(), 0) << url.toString().toStdString();
}

TEST_F(MomentShareJourney, APageOpenedOverTheButtonWhileItWorksEndsTheShareQuietly)
{
    const auto id = post("Sunrise over the ridge", 1);
    signIn("alice");
    openFeed();
    QGuiApplication::clipboard()->clear();
    // This is the reading that a share waits for; holding it keeps the share unfinished while
    // another page opens.
    server.faults().hold("GET /moment/" + QString::number(id) + "/detail");
    click("momentsFeed > momentShare");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    click("momentsFeed > Sunrise over the ridge");
    // The page has to cover the button before the answer is let go, or the share could finish
    // normally.
    ASSERT_EVENTUALLY(shows("momentDetailPage"), true);
    server.faults().release();
    item("momentDetailPage"); // at rest: the answer has come
    EXPECT_FALSE(clipboard().hasText());
    EXPECT_FALSE(shows("Copied"));
}

TEST(MomentShareRules, OnlyAPublishedPostForEverybodyAndOnlyAsItWas)
{
    Moment shown{
        .id = "7", .userId = "u-bob", .userName = " Bob ", .content = "Hi", .mediaUrls = {"https://a/1"}};
    EXPECT_TRUE(isShareable(shown));
    // The spaces around " Bob " are trimmed. A name of spaces alone is dropped together with its
    // line break, as the next line shows.
    EXPECT_EQ(momentShareText(shown), "Bob\nHi");
    EXPECT_EQ(momentShareText({.userName = "  ", .content = "Hi"}), "Hi");

    auto edited = shown;
    edited.mediaUrls = {"https://a/2"};
    // Other pictures make it a different post to share, while a changed like count does not.
    EXPECT_FALSE(sharesTheSame(shown, edited));
    edited = shown;
    edited.likeCount = 9;
    EXPECT_TRUE(sharesTheSame(shown, edited));

    // The post belongs to u-bob, so he is the one viewer who may see the private reading. Status 0
    // hides even a public post.
    const struct {
        MomentVisibility visibility;
        qint64 status;
        QString viewer;
        bool visible;
    } readings[] = {
        {MomentVisibility::publicAudience, 1, "u-alice", true},
        {MomentVisibility::contacts, 1, "u-alice", true},
        {MomentVisibility::publicAudience, 0, "u-alice", false},
        {MomentVisibility::privateAudience, 1, "u-alice", false},
        {MomentVisibility::privateAudience, 1, "u-bob", true},
        {MomentVisibility::selected, 1, "u-alice", false},
    };
    for (const auto& [visibility, status, viewer, visible] : readings) {
        auto reading = shown;
        reading.visibility = visibility;
        reading.status = status;
        EXPECT_EQ(isVisibleReading(reading, "7", viewer), visible) << int(visibility) << ' ' << status;
        // Sharing is stricter than seeing: the contacts row is visible to u-alice and still may
        // not be shared.
        if (visibility != MomentVisibility::publicAudience || status != 1)
            EXPECT_FALSE(isShareable(reading));
    }
    // A reading of post 7 does not answer a request for post 8, public or not.
    EXPECT_FALSE(isVisibleReading(shown, "8", "u-alice"));
}

} // namespace
} // namespace jorvex
