#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {
namespace {

/// Alice among her friend bob and carol, whom she does not know.
class MomentsJourney : public Journey {
protected:
    MomentsJourney()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(server.userId("alice"), server.userId("bob"));
        contacts.books[server.userId("alice")].remove(server.userId("carol"));
        contacts.books[server.userId("carol")].remove(server.userId("alice"));
    }

    QString post(const QString& username, const QString& content, int pictures, int audience = 2)
    {
        QJsonArray urls;
        for (int number = 0; number < pictures; ++number)
            urls.append(devserver::storeDemoLandscape(server.backend(), "images", {640, 480}, number * 70));
        const auto response = server.as(username).post("/moment/publish", {{"content", content},
                                                                           {"content_type", pictures ? 2 : 1},
                                                                           {"media_urls", urls},
                                                                           {"topics", QJsonArray{"周末"}},
                                                                           {"visibility", audience}});
        EXPECT_EQ(response.code(), 0);
        return QString::number(response.data()["id"].toInteger());
    }
    const devserver::Moment& stored(const QString& id)
    {
        return *server.backend().state<devserver::Moments>().find(id.toLongLong());
    }
};

TEST_F(MomentsJourney, TheRailOpensTheTimelineOfFriendsWhereALikeLands)
{
    const auto id = post("bob", "Three hills for friends", 3);
    post("bob", "Just text, public", 0, 1);
    post("carol", "Carol to her friends", 1);
    signIn("alice");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Three hills for friends"), true);
    EXPECT_TRUE(shows("Just text, public"));
    EXPECT_FALSE(shows("Carol to her friends")) << "carol is no friend of alice";
    EXPECT_THAT(findAll("momentPicture2"), SizeIs(1));
    screenshots("moments-feed");

    click("momentLike");
    EXPECT_EVENTUALLY(stored(id).likes.size(), 1);
    EXPECT_EVENTUALLY(textOf("momentLike"), "1");
}

TEST_F(MomentsJourney, AFeedThatFailsToLoadOffersARetry)
{
    post("bob", "Behind a failure", 0);
    server.faults().failWith("GET /moment/list", 500);
    signIn("alice");
    click("Moments");
    click("Retry");
    EXPECT_EVENTUALLY(shows("Behind a failure"), true);
}

TEST_F(MomentsJourney, ThreePicturesForFriendsSurviveAFailedUploadAndPostOnce)
{
    post("carol", "Hot topic", 0, 1);
    QStringList pictures;
    for (const auto* name : {"one.png", "two.png", "three.png"}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(pictures.size()) * 100, 160, 220));
        pictures.append(scratchPath(name));
        image.save(pictures.constLast());
    }
    ScriptedFileChooser::install().files = pictures;
    signIn("alice");
    click("Moments");
    click("momentsCompose");
    fill("momentText", "Three hills");
    click("momentAlbum");
    ASSERT_EVENTUALLY(findAll("removePicture2"), SizeIs(1));
    click("momentTopic");
    click("#周末");
    ASSERT_EVENTUALLY(shows("#周末"), true);
    screenshots("moment-composer");

    // The first picture goes up, the second fails.
    server.faults().hold("POST /upload/image");
    click("momentPost");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    server.faults().failWith("POST /upload/image", 500);
    server.faults().release();
    EXPECT_EVENTUALLY(shows("Upload failed. Please try again."), true);
    EXPECT_TRUE(shows("removePicture2")) << "the draft is whole";
    EXPECT_TRUE(shows("#周末"));

    click("momentPost");
    waitUntilGone("momentPublishPage");
    const auto& all = server.backend().state<devserver::Moments>().all;
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].content, "Three hills\n#周末");
    EXPECT_EQ(all[1].mediaUrls.size(), 3);
    EXPECT_EQ(server.requestCount("POST /upload/image"), 4) << "one, two that failed, two, three";
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);

    switchTo("bob");
    click("Moments");
    EXPECT_EVENTUALLY(shows("Three hills\n#周末"), true);
    switchTo("carol");
    click("Moments");
    ASSERT_EVENTUALLY(shows("Hot topic"), true);
    EXPECT_FALSE(shows("Three hills\n#周末"));
}

} // namespace
} // namespace jorvex
