/*
 * Checks how a post with pictures is made: the pictures go up one after another, then the post is
 * published with their addresses. The poster remembers between calls which pictures are up and
 * which request id is still open, so each test calls `post` again with the same input to stand for
 * the user's retry. Errors are read from the moments notifier, and the outcome is checked in the
 * server's stored posts and its request log.
 */
#include "domain/moments/MomentPoster.h"
#include "core/i18n/AppLanguage.h"
#include "support/live/LiveTest.h"
#include "support/server/Retries.h"
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/model/Moments.h"

#include <QImage>
#include <QTemporaryDir>

namespace jorvex {
namespace {

class MomentPosterTest : public LiveTest {
protected:
    QString picture(const QString& name, Qt::GlobalColor colour)
    {
        // Writes a real image file, as the poster is given paths and reads the files itself.
        // Calling it again with the same name replaces the file.
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        const auto path = folder.filePath(name);
        image.save(path);
        return path;
    }
    const QList<devserver::Moment>& stored() { return server.backend().state<devserver::Moments>().all; }
    MomentPoster& poster() { return momentPosterProvider(); }

    // Owns the picture files and deletes them with the fixture, so they last until the test's
    // uploads are over.
    QTemporaryDir folder;
};

TEST_F(MomentPosterTest, APictureThatFailsLeavesTheDraftAndTheRetryMakesOnePostInOrder)
{
    const auto first = picture("first.png", Qt::red);
    // Only a path: no file is there yet, so the second upload fails after the first has succeeded.
    const auto second = folder.filePath("second.png");
    const auto third = picture("third.png", Qt::blue);
    const MomentPostInput input{.text = "Hills", .images = {first, second, third}, .topics = {"周末"}};

    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::refused);
    EXPECT_FALSE(poster().isBusy());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(momentProvider().error().isEmpty());
    // Taken after the failure, so the check below counts the retry's uploads alone.
    const auto uploadsBefore = server.requestCount("POST /upload/image");

    // The file now appears under the path the draft already names, so the same input can succeed.
    picture("second.png", Qt::green);
    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::done);
    // The retry sends the second and third pictures only. The post still has all three, so the
    // address of the first was kept from the failed try.
    EXPECT_EQ(server.requestCount("POST /upload/image"), uploadsBefore + 2) << "the first went up once";
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].content, "Hills\n#周末");
    ASSERT_EQ(stored()[0].mediaUrls.size(), 3);
    const auto uploads = server.requests("POST /upload/image");
    EXPECT_TRUE(uploads.constLast().body.contains("third.png")) << "the third went up last";
}

TEST_F(MomentPosterTest, APostWhoseAnswerIsLostIsRetriedUnderItsIdAndAFreshOneGetsANewId)
{
    server.faults().dropAnswer("POST /moment/publish", devserver::Faults::always);
    const MomentPostInput input{.text = "once"};
    // With the answer lost, the post may exist already. The poster keeps the request id for the
    // next try, and the server then stores one post for both.
    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::unconfirmed);
    server.faults().clear();
    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::done);
    EXPECT_EQ(stored().size(), 1);

    // The try before was confirmed, which ends its id. The same text now goes out under a new one;
    // with the old id the server would take it for a repeat and store nothing.
    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::done);
    EXPECT_EQ(stored().size(), 2) << "a new post is not taken for a repeat";
}

TEST_F(MomentPosterTest, AfterARefusedPostTheNextTryIsNewAndSendsNoPictureAgain)
{
    const MomentPostInput input{.text = "Two",
                                .images = {picture("a.png", Qt::red), picture("b.png", Qt::blue)}};
    // A refusal is certain, unlike a lost answer: no post was made under this id, so the next try
    // takes a new one. The uploaded pictures are still good and are used again.
    server.faults().answerWith("POST /moment/publish", devserver::Response::envelope(400, "内容违规"));
    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::refused);
    EXPECT_EQ(server.requestCount("POST /upload/image"), 2);

    EXPECT_EQ(awaitThroughRetries(poster().post(input)), MomentWrite::done);
    EXPECT_EQ(server.requestCount("POST /upload/image"), 2) << "the pictures went up once";
    const auto publishes = server.requests("POST /moment/publish");
    // One publish for each try: the 400 is not retried by itself.
    ASSERT_EQ(publishes.size(), 2);
    EXPECT_NE(Json::parse(publishes[0].body)["request_id"].text(),
              Json::parse(publishes[1].body)["request_id"].text());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].mediaUrls.size(), 2);
}

TEST_F(MomentPosterTest, TheStatusCountsThePictureThatIsGoingUp)
{
    setCurrentLanguage(AppLanguage::en);
    const MomentPostInput input{.images = {picture("a.png", Qt::red), picture("b.png", Qt::blue)}};
    // Holds both uploads. Each `release` lets go of the one that is waiting, and the next is then
    // caught in turn.
    server.faults().hold("POST /upload/image", 2);
    auto posting = poster().post(input);
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    EXPECT_EQ(poster().statusText(), "Uploading images (1/2)...");
    server.faults().release();
    // One held request again, not two: the second upload starts only after the first is answered,
    // which is what lets the status count them.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    EXPECT_EQ(poster().statusText(), "Uploading images (2/2)...");
    server.faults().release();
    EXPECT_EQ(awaitThroughRetries(std::move(posting)), MomentWrite::done);
    // With nothing going up, the text falls back to the one without numbers.
    EXPECT_EQ(poster().statusText(), "Uploading...");
}

TEST(MomentPosterTopics, TheChosenTopicsComeFirstThenTheTextsHashtags)
{
    // The topics of the text follow in the order they appear there, without their "#".
    EXPECT_THAT(MomentPoster::topicsOf({.text = "Trip #sea #sun", .topics = {"travel"}}),
                ElementsAre("travel", "sea", "sun"));
}

} // namespace
} // namespace jorvex
