/*
 * Feeds the call rules plain values and compares what they return: retry plans, credential times,
 * failure reasons, texts and durations. Rules that depend on the time are given it as an argument,
 * while the signal guard follows the Clock, which its test freezes, advances and resets. The
 * records tests write through Preferences and read the stored JSON back. The signal tests follow a
 * frame from raw JSON through normalizing and decoding to a call id that may be absent.
 */
#include "domain/call/CallRules.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/utils/Json.h"
#include "core/utils/Preferences.h"
#include "domain/call/CallSignalGuard.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

// The parameter is generic so that make_exception_ptr stores the error under its own type. A
// parameter of a common base class would slice it, and the rules that look at the type could not
// tell an RtcError from a plain runtime_error.
std::exception_ptr failure(const auto& error)
{
    return std::make_exception_ptr(error);
}

// The wait doubles with each attempt, 2, 4, 8 and 16 s, and the fifth failure gets no plan.
// Attempts count from 1, so attempt 0 gets none either. A 401 is retried after the first failure
// only, and 0 and 403 not even then.
TEST(CallRules, RenewalRetriesTransientFailuresFourTimesA401OnceAndNothingElse)
{
    const std::tuple<qint64, int, std::optional<RtcTokenRenewalRetryPlan>> cases[] = {
        {-1, 1, RtcTokenRenewalRetryPlan{1, 2s}},
        {503, 2, RtcTokenRenewalRetryPlan{2, 4s}},
        {429, 3, RtcTokenRenewalRetryPlan{3, 8s}},
        {408, 4, RtcTokenRenewalRetryPlan{4, 16s}},
        {500, 5, std::nullopt},
        {401, 1, RtcTokenRenewalRetryPlan{1, 2s}},
        {401, 2, std::nullopt},
        {0, 1, std::nullopt},
        {403, 1, std::nullopt},
        {-1, 0, std::nullopt},
    };
    for (const auto& [code, attempt, plan] : cases)
        EXPECT_EQ(rtcTokenRenewalRetryPlan(code, attempt), plan) << code << " attempt " << attempt;
}

// 503 and -1 are tried on both sides of the limit: four failures keep the call, the fifth ends it.
// 404 and 403 do not wait for the count.
TEST(CallRules, AHeartbeatRefusalEndsTheCallAtOnceAndTransientFailuresAtTheFifth)
{
    const std::tuple<qint64, int, bool> cases[] = {
        {404, 1, true},  {403, 1, true}, {408, 4, false}, {429, 4, false},
        {503, 4, false}, {503, 5, true}, {-1, 4, false},  {-1, 5, true},
    };
    for (const auto& [code, failures, ends] : cases)
        EXPECT_EQ(heartbeatLosesMembership(code, failures), ends) << code << " after " << failures;
}

// The delay is the time left less 300 s, with 1 s as its floor: 600 s left gives 300 s, exactly
// 300 s left would give 0 and so gives 1 s, and a credential that expired 5 s ago gets 1 s instead
// of a negative delay.
TEST(CallRules, CredentialsAreRenewedFiveMinutesBeforeTheyExpireAndTheExpiryHasThreeForms)
{
    const auto now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    EXPECT_EQ(rtcCredentialRefreshDelay(now.addSecs(600), now), 300s);
    EXPECT_EQ(rtcCredentialRefreshDelay(now.addSecs(300), now), 1s);
    EXPECT_EQ(rtcCredentialRefreshDelay(now.addSecs(-5), now), 1s);

    // Seconds, milliseconds and an ISO text name one moment here. The fixed time is 22:13:20 UTC,
    // so 22:23:20 in the text is 600 s later too.
    EXPECT_EQ(rtcCredentialExpiry(1'700'000'600), now.addSecs(600));
    // The cast picks the qint64 constructor of QJsonValue. Where long has 64 bits the bare literal
    // is a long, which fits several constructors equally well and would not compile.
    EXPECT_EQ(rtcCredentialExpiry(qint64(1'700'000'600'000)), now.addSecs(600));
    EXPECT_EQ(rtcCredentialExpiry("2023-11-14T22:23:20Z"), now.addSecs(600));
    // What cannot be read gives an invalid time, so a caller has to ask isValid() before it
    // computes a delay.
    EXPECT_FALSE(rtcCredentialExpiry("soon").isValid());
    EXPECT_FALSE(rtcCredentialExpiry(QJsonValue()).isValid());
}

// An RtcError is told apart by its message, and an error of another type gets the client's reason.
// A result without a reason of its own, such as -1, falls back to the general one for a failed
// entry.
TEST(CallRules, ASetupFailureNamesItsCauseAndTheUserSeesTheAction)
{
    // The second message has two blanks before its result, so a search for the exact text with one
    // blank would miss it.
    const std::pair<std::exception_ptr, QString> reasons[] = {
        {failure(RtcError("TRTC enterRoom failed with result -3320")), "rtc_join_failed_usersig"},
        {failure(RtcError("TRTC enterRoom failed with result  -3340")), "rtc_join_failed_reentry"},
        {failure(RtcError("TRTC enterRoom failed with result -1")), "rtc_join_failed_trtc"},
        {failure(RtcError("RTC engine is released")), "rtc_join_failed_engine"},
        {failure(std::runtime_error("no media")), "rtc_join_failed_client"},
    };
    for (const auto& [error, reason] : reasons)
        EXPECT_EQ(rtcAcceptedSetupFailureReason(error), reason);

    // The action opens the sentence. A time-out has its own wording, while details such as "socket
    // closed" stay out of what the user reads.
    EXPECT_EQ(classifyCallError(failure(RtcError("TRTC enterRoom timed out")), "answer"),
              "Answer timed out. Please try again.");
    EXPECT_EQ(classifyCallError(failure(std::runtime_error("socket closed")), "call"),
              "Call failed. Please try again.");
    EXPECT_EQ(classifyCallError(failure(JsonError("call_id is not an integer")), "decline"),
              "Decline failed. Please try again.");
}

// A code without a text of its own, like 12345, gets the general sentence of a failed call, and so
// does an unreachable media server.
TEST(CallRules, AnEngineErrorIsSaidInTheLanguageByItsCode)
{
    const struct {
        int code;
        AppLanguage language;
        QString text;
    } cases[] = {
        {roomErrors::microphoneFailed, AppLanguage::zhCN, "麦克风无法使用"},
        {roomErrors::cameraFailed, AppLanguage::zhTW, "攝像頭無法使用"},
        {roomErrors::speakerFailed, AppLanguage::en, "The speaker cannot be used."},
        {roomErrors::mediaFailed, AppLanguage::zhCN, "音视频设备无法使用"},
        {roomErrors::mediaUnavailable, AppLanguage::zhCN, "音视频服务未启用"},
        {roomErrors::mediaServerUnreachable, AppLanguage::zhCN, "通话失败，请重试"},
        {12345, AppLanguage::en, "Call failed. Please try again."},
    };
    for (const auto& [code, language, text] : cases)
        EXPECT_EQ(engineErrorText(code, language), text) << code;
}

// The hours appear from 3600 s on. 400'000 s would be 111:06:40 and is shown as 99:59:59, and an
// end 30 s before the start reads as zero.
TEST(CallRules, TheDurationRunsInMinutesThenHoursAndStopsAtTheClamp)
{
    const auto connected = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const std::pair<qint64, QString> cases[] = {{0, "00:00"},       {65, "01:05"},         {3599, "59:59"},
                                                {3600, "01:00:00"}, {400'000, "99:59:59"}, {-30, "00:00"}};
    // Both functions run in a chain, so the table holds whichever of them applies the clamp.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatCallDuration(elapsedCallSeconds(connected, connected.addSecs(seconds))), text);
    EXPECT_EQ(elapsedCallSeconds(std::nullopt, connected), 0);
}

// Ids are trimmed, so " 7 " and "7" are one call, and a blank one is refused. An id stays claimed
// from beginIncoming to finishIncoming; a terminal mark then refuses it even though nothing is
// handling it.
TEST(CallSignals, TheGuardForgetsAfterTwoMinutesAndLetsEachIncomingCallInOnce)
{
    // Frozen, because real time passing between the steps would push the mark over its exact limit
    // of 120 s.
    Clock::freeze();
    CallSignalGuard guard;
    EXPECT_FALSE(guard.beginIncoming("  "));
    EXPECT_TRUE(guard.beginIncoming(" 7 "));
    EXPECT_FALSE(guard.beginIncoming("7")) << "the first handling still runs";
    guard.finishIncoming("7");
    EXPECT_TRUE(guard.beginIncoming("7"));
    guard.finishIncoming("7");
    guard.markTerminal("7");
    EXPECT_FALSE(guard.beginIncoming("7"));
    Clock::advance(120s);
    EXPECT_TRUE(guard.isTerminal("7")) << "a mark exactly at the limit stays";
    Clock::advance(1s);
    EXPECT_FALSE(guard.isTerminal("7"));
    // The Clock is shared by the whole process, so it must run again for the tests that follow.
    Clock::reset();
}

class CallRecords : public ContainerTest {
protected:
    Preferences& preferences = preferencesProvider();
    // The rules are handed this moment, so a record's age depends on its stamp and not on when the
    // test runs.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
};

// The stored records are cut to 64 before the new one is added, which leaves 65. Each id is
// stamped a millisecond earlier than the one before it, so 0 to 63 are the newest and 64 is the
// first to go.
TEST_F(CallRecords, StoredRecordsKeepTheNewestSixtyFourAndUnreadableOnesReadAsNone)
{
    QJsonObject many;
    for (int id = 0; id < 70; ++id)
        many[QString::number(id)] = now.toMSecsSinceEpoch() - id;
    // Written straight into the store, since recording them one by one would trim them on the way.
    preferences.setString(callTerminalTombstonesKey, QJsonDocument(many).toJson());
    recordCallTerminalTombstone(preferences, "100", now);
    const auto kept =
        QJsonDocument::fromJson(preferences.string(callTerminalTombstonesKey)->toUtf8()).object();
    EXPECT_EQ(kept.size(), 65);
    EXPECT_TRUE(kept.contains("100"));
    EXPECT_TRUE(kept.contains("63"));
    EXPECT_FALSE(kept.contains("64"));

    for (const auto* text : {"[1, 2]", "not json", R"({"5": "soon"})", "  "})
        EXPECT_TRUE(decodeCallRecords(text, now).isEmpty()) << text;
    // A time in milliseconds may also come as text.
    EXPECT_TRUE(decodeCallRecords(QString(R"({"5": "%1"})").arg(now.toMSecsSinceEpoch()), now).contains("5"));
    EXPECT_TRUE(decodeCallRecords(R"({"5": 1})", now).isEmpty()) << "long expired";
    // The number is beyond the range of qint64, and converting such a double is undefined in C++,
    // so the range has to be checked first.
    EXPECT_TRUE(decodeCallRecords(R"({"5": 1e25})", now).isEmpty()) << "no time at all";
}

// Consuming a note removes it, so the second attempt finds none. A tombstone wins in either order:
// it voids a note recorded before it and keeps out one recorded after it.
TEST_F(CallRecords, AnAcceptedNoteIsConsumedOnceAndNeverOutlivesTheCallsEnd)
{
    recordCallAcceptedProgress(preferences, "8", now);
    EXPECT_TRUE(consumeCallAcceptedProgress(preferences, "8", now));
    EXPECT_FALSE(consumeCallAcceptedProgress(preferences, "8", now));

    recordCallAcceptedProgress(preferences, "9", now);
    recordCallTerminalTombstone(preferences, "9", now);
    EXPECT_FALSE(consumeCallAcceptedProgress(preferences, "9", now));
    recordCallAcceptedProgress(preferences, "9", now);
    EXPECT_FALSE(consumeCallAcceptedProgress(preferences, "9", now)) << "an ended call takes no note";
    EXPECT_FALSE(hasCallTerminalTombstone(preferences, " ", now));
    EXPECT_TRUE(hasCallTerminalTombstone(preferences, " 9", now));
}

// The data may be an object or JSON text. Normalizing lifts its fields beside the frame's own,
// where the outer type "call_ended" stands against the inner "other". Data that cannot be read
// leaves the frame as it came.
TEST(CallSignals, FramesCarryTheCallInsideOrBesideTheirDataAndTheirOwnTypeWins)
{
    const auto inner = normalizeCallPushData(
        {{"type", "call_ended"}, {"data", QJsonObject{{"call_id", 77}, {"type", "other"}}}});
    EXPECT_EQ(inner["type"], "call_ended");
    EXPECT_EQ(callIdFromPushData(inner), "77");
    const auto text = normalizeCallPushData({{"type", "call_ended"}, {"data", R"({"call_id": "77"})"}});
    EXPECT_EQ(callIdFromPushData(text), "77");
    const QJsonObject broken{{"type", "call_ended"}, {"data", "not json"}};
    EXPECT_EQ(normalizeCallPushData(broken), broken);

    // Zero is an id like another; a null or blank field is what counts as absent, and a null
    // call_id lets callId speak.
    EXPECT_EQ(callIdFromPushData({{"call_id", 0}}), "0");
    EXPECT_EQ(callIdFromPushData({{"call_id", QJsonValue()}, {"callId", 9}}), "9");
    EXPECT_EQ(callIdFromPushData({{"call_id", " "}}), std::nullopt);
    EXPECT_TRUE(decodeCallSignal({{"call_id", "42"}}).isAbout(42));
    // The whole text must be a number. Reading only its leading digits would take "4x" for call 4.
    EXPECT_FALSE(decodeCallSignal({{"call_id", "4x"}}).isAbout(4));
    EXPECT_FALSE(decodeCallSignal({{"call_id", 42}}).isAbout(std::nullopt));
    EXPECT_FALSE(decodeCallSignal({}).isAbout(std::nullopt)) << "no call is not the absent call";

    // Type and reason are trimmed, and the id becomes a number, while the data keeps the field as
    // the text it was.
    const auto signal =
        decodeCallSignal({{"type", " call_ended "}, {"data", R"({"callId": "77", "reason": " hangup "})"}});
    EXPECT_EQ(signal.type, "call_ended");
    EXPECT_EQ(signal.callId, 77);
    EXPECT_EQ(signal.reason, "hangup");
    EXPECT_EQ(signal.data["callId"], "77");
    EXPECT_EQ(parseCallId("42"), 42);
    EXPECT_EQ(parseCallId("forty"), std::nullopt);
}

// A JSON number may arrive as a double, so it must be whole and fit qint64. 9223372036854775808 is
// 2^63, one above the largest qint64; that largest value itself rounds to 2^63 as a double, so a
// check that admits equality would let it through.
TEST(CallSignals, ANumberThatIsNoWholeIdInRangeNamesNoCall)
{
    const struct {
        double number;
        std::optional<qint64> id;
    } cases[] = {
        {77, 77},
        {-3, -3},
        {9007199254740992.0, 9007199254740992},
        {1.5, std::nullopt},
        {1e19, std::nullopt},
        {-1e19, std::nullopt},
        {9223372036854775808.0, std::nullopt},
    };
    for (const auto& [number, id] : cases) {
        EXPECT_EQ(parseCallId(number), id) << number;
        const auto text = callIdFromPushData({{"call_id", number}});
        // The text must be plain digits: 9007199254740992 in exponent form would no longer match
        // the id of the same call.
        EXPECT_EQ(text, id ? std::optional(QString::number(*id)) : std::nullopt) << number;
        EXPECT_EQ(decodeCallSignal({{"type", "call_ended"}, {"call_id", number}}).callId, id) << number;
    }
}

} // namespace
} // namespace jorvex
