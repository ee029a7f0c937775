/*
 * Steps through the photos of a chat from the viewer while most of them are not loaded in the
 * message list. A step of -1 goes to an older photo and 1 to a newer one; each walk records the
 * caption reached or the notice shown instead. The tests cover fetching through the window
 * request, the fallback to history, failing replies and a photo that is recalled while it is
 * shown.
 */
#include "features/chat/viewer/MediaTrail.h"

#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

constexpr auto window = "POST /message/media/window";

/// Three photos with 40 texts after each of the first two, of which only the newest page is loaded.
class Trail : public ServerTest {
protected:
    // The chat is filled before alice signs in, so she gets the older photos only by asking for
    // them. History must be loaded before rows() is read. The newest row comes first, so the trail
    // starts at "third".
    void SetUp() override
    {
        for (const auto* name : {"first", "second"}) {
            sendPhoto(name);
            for (int text = 0; text < 40; ++text)
                bob.sendText(chatId, "text");
        }
        sendPhoto("third");
        signIn("alice");
        startMessageSync();
        const auto messages = messageListProvider(chatId);
        await(messages->history().initialize());
        trail.emplace(messages->rows().first());
    }

    void sendPhoto(const QString& caption)
    {
        const QJsonObject media{{"url", "/uploads/images/" + caption + ".png"}};
        bob.sendText(chatId, {},
                     {{"type", 2}, {"content", QJsonObject{{"text", caption}, {"media", media}}}});
    }

    // Awaits each step before the next one. The notice serves as an index: 0 records the caption
    // of the current photo, 1 "no more" and 2 "failed".
    QStringList walk(const QList<int>& steps)
    {
        QStringList seen;
        for (const int delta : steps) {
            await(trail->step(delta));
            seen.append(QStringList{trail->current().content, "no more", "failed"}.at(int(trail->notice())));
        }
        return seen;
    }

    // Members are initialised in this order, and chatId needs bob.
    Actor bob = server.as("bob");
    const QString chatId = bob.chatWith("alice");
    std::optional<MediaTrail> trail;
};

TEST_F(Trail, SkipsTheTextsAndRemembersTheWay)
{
    const auto loaded = trail->messages().rows().size();
    EXPECT_THAT(walk({-1, -1, 1, 1, -1}), ElementsAre("second", "first", "second", "third", "second"));
    // One request covers both older photos, and the way back and forth uses what it brought. The
    // message list keeps its length, so the trail does not fill it with old rows.
    EXPECT_EQ(server.requestCount(window), 1);
    EXPECT_EQ(trail->messages().rows().size(), loaded);
    // A step past either end changes nothing: after "no more" the next step still starts from
    // "first".
    EXPECT_THAT(walk({-1, -1, 1, 1, 1}), ElementsAre("first", "no more", "second", "third", "no more"));
}

TEST_F(Trail, LoadsHistoryWhereTheServerHasNoWindows)
{
    // A 404 on each window request makes the trail load the chat's history until it finds the next
    // photo.
    server.faults().failWith(window, 404, devserver::Faults::always);
    EXPECT_THAT(walk({1, -1, -1, -1}), ElementsAre("no more", "second", "first", "no more"));
}

TEST_F(Trail, StaysWhereItIsWhenTheServerFailsOrRunsInACircle)
{
    // The first step gets the 403, the second an empty page that only points on to another one.
    // Neither moves the trail, and the third step gets a real answer and succeeds.
    server.faults().failWith(window, 403);
    server.faults().answerWith(window, QJsonObject{{"messages", QJsonArray()}, {"next_seq", 500}});
    EXPECT_THAT(walk({-1, -1, -1}), ElementsAre("failed", "failed", "second"));
}

TEST_F(Trail, ARevokedPhotoVanishesThoughItWasNeverLoaded)
{
    walk({-1});
    accepted(bob.post("/message/revoke", {{"chat_id", chatId}, {"msg_id", trail->current().id}}));
    // The index becomes -1 once the shown photo is gone, but its place is kept: older leads to
    // "first", and newer passes over the gap to "third".
    EXPECT_EVENTUALLY(trail->index(), -1);
    EXPECT_THAT(walk({-1, 1}), ElementsAre("first", "third"));
}

} // namespace
} // namespace jorvex
