/*
 * Checks the moments feed against a development server whose state the tests can read and change
 * directly. A test posts as some user through `server.as`, loads the feed as the signed-in alice
 * through `moments()`, and compares what is shown with what the server stored or which requests
 * reached it. A fault has to be set before the call it should hit, and a held call has to be
 * released before it is awaited. Events of other users come in through `receiveEvents`, or through
 * `deliver` where a test needs an exact count in them.
 */
#include "domain/moments/MomentNotifier.h"
#include "core/i18n/AppLanguage.h"
#include "support/live/LiveTest.h"
#include "support/server/Retries.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

constexpr auto publishPath = "POST /moment/publish";

/// Alice, friends with bob and not with carol.
class MomentNotifierTest : public LiveTest {
protected:
    MomentNotifierTest()
    {
        // Each user has a contact book of their own, so the tie between alice and carol is cut in
        // both. With one side left, the visibility test could not tell a friend from a stranger.
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(server.userId("alice"), server.userId("bob"));
        contacts.books[server.userId("alice")].remove(server.userId("carol"));
        contacts.books[server.userId("carol")].remove(server.userId("alice"));
    }

    // The provider is asked anew at each call, so after `signIn` a test reads what belongs to the
    // new account.
    MomentNotifier& moments() { return momentProvider(); }

    /// Posts as the user and tells the post's id.
    QString post(const QString& username, const QString& content, int audience = 2)
    {
        // An audience of 1 is everyone, 2 the author's friends and 4 the author alone; the first
        // test below relies on all three.
        const auto response = server.as(username).post(
            "/moment/publish", {{"content", content}, {"content_type", 1}, {"visibility", audience}});
        // EXPECT and not ASSERT, because a fatal assertion may only stand in a function that
        // returns void.
        EXPECT_EQ(response.code(), 0) << response.message().toStdString();
        return QString::number(response.data()["id"].toInteger());
    }
    void postMany(int count)
    {
        // "post 1" is the oldest. The feed shows the newest first, so of 45 posts the first page
        // of 20 runs from "post 45" to "post 26".
        for (int number = 1; number <= count; ++number)
            post("bob", QString("post %1").arg(number));
    }
    QStringList shownTexts()
    {
        QStringList texts;
        for (const auto& moment : moments().moments().rows())
            texts.append(moment.content);
        return texts;
    }
    // The server's own list, oldest first: the reverse of `shownTexts`. Index 0 is the first post
    // the test made.
    const QList<devserver::Moment>& stored() { return server.backend().state<devserver::Moments>().all; }
};

TEST_F(MomentNotifierTest, TheFriendRelationDecidesWhoSeesAPost)
{
    post("bob", "bob to friends");
    post("bob", "bob to everyone", 1);
    post("bob", "bob to himself", 4);
    post("carol", "carol to friends");
    post("carol", "carol to everyone", 1);
    post("alice", "alice to herself", 4);

    await(moments().refresh());
    EXPECT_THAT(shownTexts(),
                ElementsAre("alice to herself", "carol to everyone", "bob to everyone", "bob to friends"));
    // Row 3 is "bob to friends". Carol is no friend of bob's here, and she gets the 404 of a
    // missing post, which does not tell her that it exists.
    EXPECT_EQ(server.as("carol").get("/moment/" + moments().moments().at(3).id).code(), 404)
        << "a post that carol may not see is not there for her";
}

TEST_F(MomentNotifierTest, AFailedRefreshKeepsThePagesAndTheirCounter)
{
    postMany(45);
    await(moments().refresh());
    await(moments().loadMore());
    ASSERT_EQ(moments().currentPage(), 2);

    // Only the refresh meets this refusal; the `loadMore` further down is answered again without
    // clearing anything.
    refuse("GET /moment/list", 500);
    await(moments().refresh());
    EXPECT_FALSE(moments().error().isEmpty());
    EXPECT_EQ(moments().currentPage(), 2);
    EXPECT_EQ(moments().moments().count(), 40);

    // The counter stayed at 2, so the next page asked for is 3 and brings the last 5 of 45. Had
    // the failed refresh set it back to 1, page 2 would be fetched again and posts 1 to 5 would be
    // missing.
    await(moments().loadMore());
    EXPECT_EQ(server.requests("GET /moment/list").constLast().query("page"), "3");
    EXPECT_EQ(moments().moments().count(), 45);
    EXPECT_FALSE(moments().hasMore());
}

TEST_F(MomentNotifierTest, APageOfAnEarlierLoadIsDroppedWhenItLands)
{
    postMany(45);
    await(moments().refresh());
    // The hold catches the `loadMore` request, and the refresh sent after it gets through. So the
    // older request is answered last, when the list it was meant to extend has been replaced.
    server.faults().hold("GET /moment/list");
    const auto late = moments().loadMore();
    awaitHeld();
    await(moments().refresh());
    server.faults().release();
    await(late);
    // 20 and not 40: the late page 2 is dropped, and the loading flag is cleared all the same, or
    // no further page could be asked for.
    EXPECT_EQ(moments().moments().count(), 20);
    EXPECT_EQ(moments().currentPage(), 1);
    EXPECT_FALSE(moments().isLoadingMore());
}

TEST_F(MomentNotifierTest, APostThatMovedDownAPageIsShownOnce)
{
    postMany(25);
    await(moments().refresh());
    // Page 1 shows "post 25" to "post 6". One newer post shifts the server's pages by one, so its
    // page 2 now starts with "post 6" again.
    post("bob", "newest");
    await(moments().loadMore());
    // Page 2 brings 6 posts, one of them already shown: 20 + 5 = 25. "newest" is not among them,
    // as only a refresh would bring it.
    EXPECT_EQ(moments().moments().count(), 25) << "the page's first post was the last of page 1";
    EXPECT_EQ(shownTexts().count("post 6"), 1);
}

TEST_F(MomentNotifierTest, ALikeShowsAtOnceAndARefusalPutsItBack)
{
    const auto id = post("bob", "like me");
    await(moments().refresh());
    const auto likePath = "POST /moment/" + id + "/like";

    server.faults().hold(likePath);
    const auto first = moments().toggleLike(id);
    // The second toggle comes while the first is on its way. It sends nothing and does not flip
    // the like back, which is why a single request is counted below.
    const auto second = moments().toggleLike(id);
    awaitHeld();
    // The answer is still held here, so the like and its count were set before the server replied.
    EXPECT_TRUE(moments().find(id)->isLiked);
    EXPECT_EQ(moments().find(id)->likeCount, 1);
    server.faults().release();
    await(first);
    await(second);
    EXPECT_EQ(server.requestCount(likePath), 1);

    // The post is liked with a count of 1. The toggle takes that back at first, and the 403 has to
    // restore both the flag and the count.
    refuse("POST /moment/" + id + "/unlike", 403);
    await(moments().toggleLike(id));
    EXPECT_TRUE(moments().find(id)->isLiked);
    EXPECT_EQ(moments().find(id)->likeCount, 1);
}

TEST_F(MomentNotifierTest, APostWhoseAnswerIsLostIsNotConfirmedAndItsRetryMakesOne)
{
    // The server handles the request and only its answer is lost, on each retry too. The client
    // cannot know whether the post exists, hence `unconfirmed` and not `refused`.
    server.faults().dropAnswer(publishPath, devserver::Faults::always);
    const MomentDraft draft{.content = "hello #a", .topics = {"a", "b", "a"}};
    EXPECT_EQ(awaitThroughRetries(moments().publish(draft, "request-1")), MomentWrite::unconfirmed);
    server.faults().clear();

    // The same request id lets the server recognise the repeat, so one post is stored for both
    // calls.
    EXPECT_EQ(awaitThroughRetries(moments().publish(draft, "request-1")), MomentWrite::done);
    ASSERT_EQ(stored().size(), 1);
    // "a" is already in the text as "#a" and is also named twice in the topics, so only "#b" is
    // added, on a line of its own.
    EXPECT_EQ(stored()[0].content, "hello #a\n#b") << "topics travel in the text of a post for friends";
    EXPECT_TRUE(stored()[0].topics.isEmpty());
    EXPECT_THAT(shownTexts(), ElementsAre("hello #a\n#b"));

    EXPECT_EQ(await(moments().publish(
                  {.content = "open", .topics = {"x", "x"}, .visibility = MomentVisibility::publicAudience},
                  "request-2")),
              MomentWrite::done);
    // A post for everyone keeps its topics in their own field, with the repeated "x" sent once,
    // and its text stays as written.
    EXPECT_THAT(stored()[1].topics, ElementsAre("x"));
}

TEST_F(MomentNotifierTest, ARefusedPostSaysTheServersReasonOrItsOwn)
{
    // The expected texts are the English ones, so the language is pinned first.
    setCurrentLanguage(AppLanguage::en);
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {"", "Post failed, please try again"},
        {"Too many posts today", "Too many posts today"},
        {"内容违规", "Post failed. Please try again."},
    };
    // A reason in the reader's language is shown as it came. An empty one and one in Chinese each
    // give way to an English text of the client's own, and the two differ slightly in wording.
    for (const auto& [message, shown] : cases) {
        server.faults().answerWith(publishPath, devserver::Response::envelope(400, message));
        EXPECT_EQ(await(moments().publish({.content = "no"}, newMomentRequestId())), MomentWrite::refused);
        EXPECT_EQ(moments().error(), shown) << message.toStdString();
    }
}

TEST_F(MomentNotifierTest, ACommentIsMadeOncePerRequestId)
{
    const auto id = post("bob", "say something");
    await(moments().refresh());
    const auto path = "POST /moment/" + id + "/comment";
    server.faults().dropAnswer(path, devserver::Faults::always);
    // The comment reaches the server but no answer comes back, so the caller gets nothing. The
    // repeat under "c-1" returns the comment made then, and the count shown rises to 1, not 2.
    EXPECT_FALSE(awaitThroughRetries(moments().addComment(id, "first!", "c-1")));
    server.faults().clear();
    const auto comment = awaitThroughRetries(moments().addComment(id, "first!", "c-1"));
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->content, "first!");
    EXPECT_EQ(stored()[0].comments.size(), 1);
    EXPECT_EQ(moments().find(id)->commentCount, 1);
}

TEST_F(MomentNotifierTest, OthersLikingAndCommentingCountAndSound)
{
    const auto id = post("alice", "mine");
    // The notifier has to exist before bob acts; nothing earlier in this test has asked for it.
    moments();
    QSignalSpy tones(&alertCenterProvider(), &AlertCenter::toneWanted);
    server.as("bob").post("/moment/" + id + "/like");
    server.as("bob").post("/moment/" + id + "/comment", {{"content", "nice"}});
    // Alice's like of her own post must neither count nor sound, so three actions give 2 unread
    // and two tones.
    server.as("alice").post("/moment/" + id + "/like");
    receiveEvents();
    EXPECT_EQ(moments().inbox().unreadCount(), 2);
    ASSERT_EQ(tones.size(), 2);
    EXPECT_EQ(tones[0][0].value<NotificationType>(), NotificationType::momentLike);
    EXPECT_EQ(tones[1][0].value<NotificationType>(), NotificationType::momentComment);
    EXPECT_EQ(await(moments().inbox().serverUnreadCount()), 2);
    // Marking as viewed reaches the server as well: its own count falls from 2 to 0.
    await(moments().inbox().markViewed());
    EXPECT_EQ(await(moments().inbox().serverUnreadCount()), 0);
}

TEST_F(MomentNotifierTest, OthersLikesFollowTheServersCountAndOnlyALikeCountsAndSounds)
{
    const auto id = post("alice", "mine");
    await(moments().refresh());
    QSignalSpy tones(&alertCenterProvider(), &AlertCenter::toneWanted);
    for (const auto* step : {"like", "unlike", "like", "unlike"})
        EXPECT_EQ(server.as("bob").post("/moment/" + id + "/" + step).code(), 0);
    receiveEvents();
    EXPECT_EQ(moments().find(id)->likeCount, 0) << "each unlike is told as well as each like";
    EXPECT_EQ(moments().inbox().unreadCount(), 2);
    EXPECT_EQ(tones.size(), 2);

    // The count the server tells stands over one already read; without one, the change is counted.
    const struct {
        const char* type;
        std::optional<qint64> told;
        qint64 shown;
    } events[] = {
        {"moment_like", 5, 5},  {"moment_unlike", 3, 3}, {"moment_unlike", {}, 2}, {"moment_like", {}, 3},
        {"moment_like", -4, 4}, {"moment_unlike", 0, 0}, {"moment_unlike", {}, 0},
    };
    // Each case starts from the count the one before left. After 5 and 3, an unlike without a
    // count gives 2 and a like gives 3. The told -4 is no valid count, so that like is counted
    // instead: 3 + 1 = 4. At 0, one more unlike stays at 0.
    for (const auto& [type, told, shown] : events) {
        QJsonObject fields{{"moment_id", id.toLongLong()}};
        if (told)
            fields.insert("like_count", *told);
        deliver(type, fields);
        EXPECT_EQ(moments().find(id)->likeCount, shown) << type << " " << told.value_or(-1);
    }
}

TEST_F(MomentNotifierTest, ALikeOfOnesOwnOnItsWayIsCountedBesideAnotherToldMeanwhile)
{
    const auto id = post("alice", "mine");
    await(moments().refresh());
    server.faults().hold("POST /moment/" + id + "/like");
    const auto mine = moments().toggleLike(id);
    awaitHeld();
    // The server counted bob's like before or after alice's: the count it tells may not hold hers yet.
    deliver("moment_like", {{"moment_id", id.toLongLong()}, {"like_count", 1}});
    // The told 1 plus alice's own like that is still unanswered. When her answer arrives it must
    // not be added a second time, so the count is still 2 after the release.
    EXPECT_EQ(moments().find(id)->likeCount, 2);
    server.faults().release();
    await(mine);
    EXPECT_EQ(moments().find(id)->likeCount, 2);
    EXPECT_TRUE(moments().find(id)->isLiked);
}

TEST_F(MomentNotifierTest, AfterAReconnectEveryShownPageCatchesUpButAnOwnLikeOnItsWayStands)
{
    const auto older = post("alice", "older");
    postMany(20);
    const auto newest = post("alice", "newest");
    const auto bobs = post("bob", "bob's");
    // 23 posts in all: page 1 holds bob's, "newest" and "post 20" to "post 3"; page 2 holds "post
    // 2", "post 1" and "older". Each page thus has a post that changes while the socket is down.
    await(moments().refresh());
    await(moments().loadMore());
    ASSERT_EQ(moments().currentPage(), 2);
    // What others do now is told to nobody, as while the socket is down.
    for (const auto* type : {"moment_like", "moment_unlike", "moment_comment"})
        server.backend().withholdEvents(type);
    server.as("bob").post("/moment/" + older + "/like");
    server.as("bob").post("/moment/" + newest + "/comment", {{"content", "nice"}});
    // Alice's own like of bob's post does not reach the server before the catch-up reads it.
    server.faults().swallow("POST /moment/" + bobs + "/like");
    // Not awaited, since the swallowed request gets no answer. The server knows nothing of this
    // like, so the catch-up reads the post as not liked and must not overwrite what is shown.
    moments().toggleLike(bobs);
    ASSERT_EQ(moments().find(bobs)->likeCount, 1);

    reconnect();
    // Waits for the second page; the checks after it do not wait and rely on the first page having
    // been read by then.
    EXPECT_EVENTUALLY(moments().find(older)->likeCount, 1) << "on the second page";
    EXPECT_EQ(moments().find(newest)->commentCount, 1) << "on the first";
    EXPECT_TRUE(moments().find(bobs)->isLiked);
    EXPECT_EQ(moments().find(bobs)->likeCount, 1);
    EXPECT_EQ(moments().moments().count(), 23);
}

TEST_F(MomentNotifierTest, AnIdFromTheServerStaysOneSegment)
{
    // No such post is in the list, so it is first looked up by its id. With its slashes encoded
    // the id cannot walk out of /moment/ to /user/me, and as the lookup finds no post, no like is
    // sent.
    await(moments().toggleLike("../../user/me"));
    const auto requests = server.requests("GET /moment/*");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].path.endsWith("/moment/..%2F..%2Fuser%2Fme")) << requests[0].path.toStdString();
    EXPECT_EQ(server.requestCount("POST /moment/*"), 0);
}

TEST_F(MomentNotifierTest, AnotherAccountStartsFromNothing)
{
    post("bob", "for friends");
    await(moments().refresh());
    ASSERT_EQ(moments().moments().count(), 1);
    // Carol is not bob's friend. Nothing alice loaded may remain, and the feed must count as not
    // yet loaded so that carol's own is fetched.
    signIn("carol");
    EXPECT_EQ(moments().moments().count(), 0);
    EXPECT_FALSE(moments().isInitialized());
}

} // namespace
} // namespace jorvex
