/*
 * Runs voice transcription against the test server on a frozen clock. A test sets what the server
 * hears and how many answers stay pending, starts a task for a draft or a message, and reads its
 * transcript or its failure as one string. The pauses between polls are logged, and outcomeOf
 * turns the log lines into jumps of the clock, so long waits take no real time.
 */
#include "core/services/sound/voice/VoiceTranscription.h"

#include "support/media/MediaTest.h"
#include "tools/devserver/model/Transcription.h"

namespace jorvex {
namespace {

constexpr auto draftPath = "/message/voice/transcribe/draft";
constexpr auto statusPath = "/message/voice/transcribe/status";

class Transcribing : public MediaTest {
protected:
    Transcribing() { Clock::freeze(); }

    void serverHears(const QString& text, int pendingAnswers)
    {
        server.backend().state<devserver::Transcription>() = {text, pendingAnswers};
    }

    Task<QString> draft(qint64 size = 100, const CancelToken& cancel = {})
    {
        return voiceTranscriptionProvider().draft(scratchFile("note.m4a", QByteArray(size, 'x')), cancel);
    }

    /// The transcript or the failure. The pauses are skipped; no time passes while a request is under way.
    QString outcomeOf(const Task<QString>& task)
    {
        waitUntil([&] {
            // The count outlives the call, so a second task in a test does not skip the first
            // one's pauses again.
            for (; skippedPauses < pauses(); ++skippedPauses)
                Clock::advance(pausePerPoll);
            return task.isDone();
        });
        const auto failure = failureOf(task);
        return failure.isEmpty() ? task.result() : failure;
    }

    static int pauses() { return int(loggedLines().filter("[Transcription] Still pending").size()); }

    Duration pausePerPoll = 1250ms;
    int skippedPauses = 0;
};

TEST_F(Transcribing, ADraftIsUploadedAndPolledUnderItsFirstId)
{
    serverHears(" hello ", 2);
    // One poll gets this fixed reply. The upload uses up the first of the two pending answers, so
    // the polls get this reply, the second pending answer and the transcript: three in all.
    server.faults().answerWith(statusPath,
                               QJsonObject{{"pending", true}, {"transcript", " "}, {"draft_id", "another"}});
    EXPECT_EQ(outcomeOf(draft(5 * MiB)), "hello");
    EXPECT_EQ(server.requests(draftPath).at(0).part("file").fileName, "voice.m4a");
    EXPECT_EQ(server.requestCount(statusPath), 3);
}

TEST_F(Transcribing, AMessageIsSubmittedOnceAndThenPolled)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.chatWith("alice");
    const auto id = bob.sendText(chatId, "spoken")["msg_id"].toString();
    server.chat(chatId).messages.back().type = devserver::messageType::voice;
    // The server's 501 means that there is no transcription, which no retry changes.
    EXPECT_EQ(outcomeOf(voiceTranscriptionProvider().message(chatId, id)), "Transcription not supported");
    server.faults().failWith("POST /message/voice/transcribe", 400);
    EXPECT_EQ(outcomeOf(voiceTranscriptionProvider().message(chatId, id)), "Transcription unavailable");

    server.clearLogs();
    serverHears("hello", 1);
    EXPECT_EQ(outcomeOf(voiceTranscriptionProvider().message(chatId, id)), "hello");
    const auto requests = server.requests("/message/voice/transcribe");
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_TRUE(!requests[0].has("poll") && requests[1].flag("poll"));
}

TEST_F(Transcribing, GivesUpWhenThePollsOrTheTimeAreSpent)
{
    serverHears("too late", 1000);
    EXPECT_EQ(outcomeOf(draft()), "No transcript");
    // 48 pauses of 1250 ms make 60 seconds. With pauses of 25 s the third poll already comes at 75
    // seconds, and no fourth follows.
    EXPECT_EQ(server.requestCount(statusPath), 48);

    server.clearLogs();
    pausePerPoll = 25s;
    EXPECT_EQ(outcomeOf(draft()), "No transcript");
    EXPECT_EQ(server.requestCount(statusPath), 3);
}

TEST_F(Transcribing, RefusesWhatCannotSucceed)
{
    // One byte more than the first test uploads, and refused before a request is made.
    EXPECT_EQ(outcomeOf(draft(5 * MiB + 1)), "Recording unavailable");
    EXPECT_EQ(server.requestCount(), 0);
    server.faults().answerWith(draftPath, QJsonObject{{"pending", true}});
    EXPECT_EQ(outcomeOf(draft()), "Missing draft ID");
    server.faults().answerWith(draftPath, QJsonObject{{"pending", false}, {"transcript", " "}});
    EXPECT_EQ(outcomeOf(draft()), "No transcript");
}

TEST_F(Transcribing, CancellingOrAnotherIdentityEndsTheWait)
{
    const CancelToken cancel;
    serverHears("private words", 2);
    const auto cancelled = draft(100, cancel);
    ASSERT_EVENTUALLY(pauses(), 1);
    // The clock has not moved since the pause began. outcomeOf skips that pause only after the
    // cancelling, so the count of zero at the end shows that the task did not poll even then.
    cancel.cancel();
    EXPECT_EQ(outcomeOf(cancelled), "Cancelled");

    const auto orphaned = draft();
    // The first task's pause is counted too, so two means that this one has reached its own.
    ASSERT_EVENTUALLY(pauses(), 2);
    api().setToken(server.issueToken("bob"));
    EXPECT_EQ(outcomeOf(orphaned), "Cancelled");
    EXPECT_EQ(server.requestCount(statusPath), 0);
}

} // namespace
} // namespace jorvex
