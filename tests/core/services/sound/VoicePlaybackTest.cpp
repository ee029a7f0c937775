/*
 * Checks the player that runs one voice message at a time: a toggle starts, pauses or resumes it,
 * and another message, a stop, a stall or the end of the session ends it. A note's bytes are
 * fetched from the test server and handed to a fake output, whose sounds the tests move, stall or
 * complete by hand. Time stands still unless a test advances it, so the watch for a stalled output
 * can be checked to the second.
 */
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/BuildInfo.h"
#include "support/Rounds.h"
#include "support/media/MediaTest.h"
#include "support/sound/FakeAudio.h"

namespace jorvex {
namespace {

class VoicePlayback : public MediaTest {
protected:
    // The sounds move on only as the Clock is driven.
    VoicePlayback() { Clock::freeze(); }

    // The hosted file holds the id as its bytes, so audio.played can be compared with ids. The 3 s
    // are the length that the message claims.
    VoiceMessage note(const QString& id, const QString& owner = "chat")
    {
        return {owner, id, MediaReference::remote(hosted("voices", id + ".m4a", id.toUtf8())), 3s};
    }

    FakeAudio& audio = FakeAudio::install();
    VoiceMessagePlaybackController& player = voiceMessagePlaybackProvider();
};

TEST_F(VoicePlayback, OneMessagePlaysPausesResumesAndGivesWayToAnother)
{
    const auto first = note("first");
    await(player.toggle(first));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.duration(), 3s);
    auto* sound = audio.playing.at(0);
    sound->events.durationChanged(2800ms);
    // A length of zero is ignored, and the 2800 ms reported before it stay.
    sound->events.durationChanged(0ms);
    EXPECT_EQ(player.duration(), 2800ms);

    sound->at = 1s;
    await(player.toggle(first));
    EXPECT_TRUE(sound->paused && !player.isPlaying());
    EXPECT_EQ(player.position(), 1s);
    await(player.toggle(first));
    EXPECT_TRUE(!sound->paused && player.isPlaying());

    // Naming a message that is not the active one leaves the route on the speaker.
    EXPECT_EQ(player.toggleRoute("chat", "other"), VoiceMessageAudioRoute::speaker);
    EXPECT_EQ(player.toggleRoute("chat", "first"), VoiceMessageAudioRoute::earpiece);
    EXPECT_THROW(player.togglePreferredRouteWhileIdle(), std::logic_error);

    await(player.toggle(note("second", "profile")));
    EXPECT_THAT(audio.played, ElementsAre("first", "second"));
    // The chat's note has already given way, so stopping that owner must not touch the note of the
    // profile.
    player.stopOwner("chat");
    EXPECT_TRUE(player.isActive("profile", "second"));
    ASSERT_THAT(audio.playing, SizeIs(1));

    audio.playing.at(0)->events.completed();
    EXPECT_EVENTUALLY(player.hasActiveMessage(), false);
    EXPECT_THAT(audio.playing, IsEmpty());
    // The earpiece chosen during the first note was kept as the preference, so toggling it while
    // idle leads back to the speaker.
    EXPECT_EQ(player.togglePreferredRouteWhileIdle(), VoiceMessageAudioRoute::speaker);
}

TEST_F(VoicePlayback, ANoteWhoseOutputStandsStillEndsAndCanBePlayedAgain)
{
    // A sound server that is starved as the note resumes may never take more of it, and then no end comes.
    const auto note = this->note("note");
    await(player.toggle(note));
    Clock::advance(1s);
    await(player.toggle(note));
    Clock::advance(1min);
    EXPECT_TRUE(player.isActive("chat", "note")) << "a pause is no stall";

    await(player.toggle(note));
    // Far longer than the stall limit, and no end is signalled: what keeps the note alive is that
    // its position still moves.
    Clock::advance(1min);
    ASSERT_TRUE(player.isPlaying()) << "a note that moves on plays on";
    audio.playing.at(0)->stall();
    Clock::advance(4s);
    EXPECT_TRUE(player.isPlaying()) << "the output is given some seconds";
    // Ten seconds since the output stood still, which is when the note is given up.
    Clock::advance(6s);
    EXPECT_FALSE(player.hasActiveMessage());
    EXPECT_THAT(audio.playing, IsEmpty());

    await(player.toggle(note));
    EXPECT_TRUE(player.isPlaying());
    // The second entry shows that the note was opened anew and not resumed on the dead output.
    EXPECT_THAT(audio.played, ElementsAre("note", "note"));
}

TEST_F(VoicePlayback, ManyNotesThatStandStillEndOrGiveWayLeaveNothingPlayingOrWatched)
{
    // Each note is paused for a long while, then stands still, ends or gives way to another. A watch that
    // outlived its note would end the next one, or one that is paused, and a sound left behind would hold
    // the speaker.
    const auto first = note("first");
    const auto second = note("second");
    const auto round = [&](int number) {
        // What the fake speaker, the server and the log keep of each round would be counted as the player's.
        audio.played.clear();
        server.clearLogs();
        forgetLoggedLines();
        await(player.toggle(first));
        await(player.toggle(first));
        Clock::advance(1min);
        ASSERT_TRUE(player.isActive("chat", "first")) << "round " << number << ": a paused note was given up";
        await(player.toggle(first));
        // The round number picks the ending: 0 stalls, 1 completes, 2 gives way to the second
        // note, which then stalls itself.
        switch (number % 3) {
        case 0:
            audio.playing.at(0)->stall();
            break;
        case 1:
            audio.playing.at(0)->events.completed();
            break;
        default:
            await(player.toggle(second));
            Clock::advance(4s);
            ASSERT_TRUE(player.isActive("chat", "second")) << "round " << number
                                                           << ": the first note's watch "
                                                              "ended the one that took its turn";
            audio.playing.at(0)->stall();
        }
        // Longer than the ten seconds a stalled output is given, so in each kind of round the
        // player must be idle afterwards.
        Clock::advance(11s);
        ASSERT_TRUE(waitUntil([&] { return !player.hasActiveMessage(); })) << "round " << number;
        ASSERT_THAT(audio.playing, IsEmpty()) << "round " << number;
        // Pausing and resuming opens no new sound; only the rounds with a second note play two.
        ASSERT_EQ(audio.played.size(), number % 3 == 2 ? 2 : 1) << "round " << number;
    };
    expectRoundsHoldNothing(20, 1200, round, "a note");
}

TEST_F(VoicePlayback, NothingWaitsBehindADownload)
{
    // Holds the first two downloads and lets the third through. They are never released, so a
    // toggle that waited for its own download would not return.
    server.faults().hold("GET /uploads/*", 2);
    const auto stopped = player.toggle(note("stopped"));
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    player.stop();
    EXPECT_FALSE(player.hasActiveMessage());
    // Being stopped is no failure: the pending toggle ends without an error.
    EXPECT_EQ(failureOf(stopped), "");

    const auto overtaken = player.toggle(note("overtaken"));
    ASSERT_EVENTUALLY(server.faults().heldCount(), 2);
    const auto wanted = note("wanted");
    const auto started = player.toggle(wanted);
    // The second click arrives while the note is still loading. It has to be remembered, so that
    // the note starts out paused.
    player.toggle(wanted);
    await(overtaken);
    await(started);
    EXPECT_THAT(audio.played, ElementsAre("wanted"));
    EXPECT_TRUE(audio.playing.at(0)->paused) << "it was clicked twice";
}

TEST_F(VoicePlayback, APrivateNoteEndsWithItsSession)
{
    const auto secret = note("secret");
    await(player.toggle(secret));
    api().clearToken();
    // Checked without waiting, since clearing the token must silence the note at once.
    EXPECT_THAT(audio.playing, IsEmpty());
    EXPECT_FALSE(player.hasActiveMessage());
    // The note was played before, but that gives no way around the sign-in.
    EXPECT_EQ(failureOf(player.toggle(secret)), "Sign in to view media");
}

TEST_F(VoicePlayback, AFailureReachesTheCallerAndClearsThePlayer)
{
    const auto local = [&](qint64 size) {
        return MediaReference::localFile(scratchFile(QString::number(size), QByteArray(size, 'x')));
    };
    // Used up by the "broken" note. The other sources fail before they reach the output: a missing
    // file, an empty reference, and a file one byte over the 16 MiB limit.
    audio.failures = 1;
    for (const auto& source : {note("broken").source, MediaReference::remote("/uploads/voices/missing.m4a"),
                               MediaReference(), local(16 * MiB + 1)}) {
        EXPECT_NE(failureOf(player.toggle({"chat", "id", source})), "") << qPrintable(source.location());
        EXPECT_FALSE(player.hasActiveMessage());
    }
    await(player.toggle({"chat", "local", local(16 * MiB)}));
    const auto published = "https://" + buildInfo::distributionHost() + "/a.mp3";
    await(player.toggle({"chat", "public", MediaReference::remote(published)}));
    // The public file is handed to the output by its address, while the others arrive as bytes.
    EXPECT_THAT(audio.played, ElementsAre("broken", SizeIs(16 * MiB), published));
}

} // namespace
} // namespace jorvex
