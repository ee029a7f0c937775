/*
 * Checks how meeting replies from a server are read and how the client's session state follows one
 * meeting. The record tests hand JSON straight to the fromJson readers, where a poor field falls
 * back to a default and a wrong container throws. The other tests run on the server fixture: calls
 * go through the meeting service to a development server, whose recorded requests are then
 * compared, or straight into the session. The session holds one current meeting, so its tests
 * depend on the order in which syncs, minimising and releases are applied.
 */
#include "core/services/meeting/MeetingService.h"
#include "core/services/meeting/MeetingSessionService.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

TEST(MeetingRecords, ReadFlagsAndNumbersInEveryFormThatServersSend)
{
    // The word "true" sent as text does not count as true, and a null value reads as false.
    const std::pair<QJsonValue, bool> flags[] = {
        {true, true}, {1, true}, {"1", true}, {"true", false}, {{}, false}};
    for (const auto& [value, expected] : flags)
        EXPECT_EQ(MeetingActiveInfo::fromJson(QJsonObject{{"has_active", value}}).hasActive, expected);

    // A capacity must be whole, as a number or as text. A fraction is not rounded: 12.5 gives the
    // default of 16, not 12 or 13.
    const std::pair<QJsonValue, int> capacities[] = {
        {12, 12}, {"12", 12}, {"12.5", 16}, {12.5, 16}, {{}, 16}};
    for (const auto& [value, expected] : capacities)
        EXPECT_EQ(MeetingDetail::fromJson(QJsonObject{{"max_participants", value}}).maxParticipants,
                  expected);

    // The entry that is no object is skipped, and reading goes on after it. Flags are stricter
    // here than has_active above: 1 leaves mutedAudio false, and a real true is needed to set it.
    const auto detail = MeetingDetail::fromJson(Json::parse(
        R"({"participants": [{"user_id": 7, "muted_audio": 1}, "junk", {"role": "host", "muted_audio": true}]})"));
    EXPECT_THAT(detail.participants,
                ElementsAre(MeetingParticipant{.userId = "7", .role = "member", .status = "invited"},
                            MeetingParticipant{.role = "host", .status = "invited", .mutedAudio = true}));
    EXPECT_THROW(MeetingDetail::fromJson(QJsonObject{{"participants", "none"}}), JsonError);

    EXPECT_EQ(MeetingJoinResult::fromJson(QJsonObject{{"token", "t"}}).userSig, "t");
    // The token stands in for user_sig when that key is absent. A key that is present wins even
    // when it is empty.
    EXPECT_EQ(MeetingJoinResult::fromJson(QJsonObject{{"user_sig", ""}, {"token", "t"}}).userSig, "");
}

TEST(MeetingRecords, TheCredentialExpiryIsSecondsMillisecondsOrAText)
{
    const auto moment = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    // The first four forms name one instant: 06:13:20 at +08:00 is 22:13:20 UTC on the day before.
    // Zero, a negative number and null give an invalid QDateTime instead of an exception.
    const std::pair<QJsonValue, QDateTime> cases[] = {
        {1'700'000'000, moment},
        {qint64(1'700'000'000'000), moment},
        {" 1700000000 ", moment},
        {"2023-11-15T06:13:20+08:00", moment},
        {0, {}},
        {"-5", {}},
        {{}, {}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(parseRtcCredentialExpiry(value), expected) << Json(value).text().toStdString();
    // Too large a number throws and does not pass for a missing expiry.
    EXPECT_THROW(parseRtcCredentialExpiry(QJsonValue("8640000000000001")), JsonError);
}

using Meetings = ServerTest;

TEST_F(Meetings, AMemberFindsTheActiveMeetingAndOptionalFieldsAreLeftOut)
{
    apiClientProvider().setToken(server.issueToken("alice"));
    auto& meetings = meetingServiceProvider();
    const auto group = server.as("bob").createGroup("Hike", {"alice"});
    EXPECT_EQ(await(meetings.getActiveMeeting(group)).data, MeetingActiveInfo());
    const auto id = devserver::startMeeting(server.backend(), group, server.userId("bob"), "Route").id;
    EXPECT_EQ(await(meetings.getActiveMeeting(group)).data, (MeetingActiveInfo{true, id, "Route", "Bob"}));
    // alice is not in this group, so the call itself fails. Her own group without a meeting
    // answered with an empty record above.
    EXPECT_FALSE(
        await(meetings.getActiveMeeting(server.as("bob").createGroup("Closed", {"carol"}))).isSuccess());

    await(meetings.leaveMeeting(id, "  "));
    // An explicit false is sent, while the audio option that was not set stays out of the body.
    // The reply is not checked, so "u" need not be a real user.
    await(meetings.muteMember(id, "u", {.video = false}));
    EXPECT_EQ(server.requests("POST /meeting/leave").value(0).json(), (QJsonObject{{"meeting_id", id}}));
    EXPECT_EQ(server.requests("POST /meeting/member/mute").value(0).json(),
              (QJsonObject{{"meeting_id", id}, {"target_user_id", "u"}, {"muted_video", false}}));
}

TEST_F(Meetings, TheSessionFollowsOnlyItsOwnMeeting)
{
    auto& session = meetingSessionProvider();
    const auto started = Clock::now();
    session.syncFromDetail({.meetingId = "a", .status = "active", .startTime = started}, {});
    // This sync brings no start time, and the earlier one must survive it, while title and role
    // are taken over.
    session.syncFromDetail({.meetingId = "a", .title = "Plan", .meetingType = "video", .status = "active"},
                           {.isHost = true});
    // Three calls that name another meeting, none of which may disturb a. An ended b does not take
    // over; the active b further down does.
    session.syncFromDetail({.meetingId = "b", .status = "ended"}, {});
    session.updateTitle("b", "Other");
    await(session.releaseRoomView("b"));
    EXPECT_EQ(
        session.state(),
        (MeetingSessionState{
            .meetingId = "a", .title = "Plan", .status = "active", .isHost = true, .startTime = started}));

    session.syncFromDetail({.meetingId = "b", .status = "active"}, {});
    // A kept start time belongs to its meeting: b brought none and must not inherit the one from
    // a.
    EXPECT_FALSE(session.state().startTime.isValid());
    // The release does not finish at once: b is still current until the task has been awaited.
    // Holding the task in a variable lets the state be seen in between.
    const auto released = session.releaseRoomView("b");
    EXPECT_TRUE(session.isCurrent("b"));
    await(released);
    EXPECT_EQ(session.state(), MeetingSessionState());
}

TEST_F(Meetings, AMinimisedMeetingOutlivesItsPageAndShowsItsPillWhileActive)
{
    auto& session = meetingSessionProvider();
    session.setMinimized(true);
    EXPECT_FALSE(session.state().isMinimized) << "nothing to minimise without a meeting";

    session.syncFromDetail({.meetingId = "a", .status = "active"}, {.chatName = " Hike "});
    EXPECT_EQ(session.state().displayTitle(), "Hike");
    session.setMinimized(true);
    EXPECT_TRUE(session.state().isVisible());
    // For a meeting that is not minimised, the same call clears the session.
    await(session.releaseRoomView("a"));
    EXPECT_TRUE(session.isCurrent("a"));

    session.syncFromDetail({.meetingId = "a", .title = " Route ", .status = "active"}, {});
    EXPECT_TRUE(session.state().isMinimized) << "a reload of the same meeting keeps the mark";
    EXPECT_EQ(session.state().displayTitle(), "Route");
    // A different meeting takes over neither the minimised mark nor the old names, so the title
    // falls back to the general text.
    session.syncFromDetail({.meetingId = "b", .status = "active"}, {});
    EXPECT_FALSE(session.state().isVisible());
    EXPECT_EQ(session.state().displayTitle(), "Group meeting");
}

} // namespace
} // namespace jorvex
