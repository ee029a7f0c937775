/*
 * Checks the list of remote participants that is kept from a media server's publisher messages.
 * Each test resets a roster with the own user and a limit, hands it JSON or feed numbers for those
 * who publish, join or leave, and compares the reports it returns and the feeds it then holds. The
 * helpers turn both into short text lines, so order and content are compared at once. Reports
 * concern users while entries carry feeds, and the two differ when one user has several feeds.
 */
#include "core/services/rtc/RoomRoster.h"
#include "support/Testing.h"

#include <QJsonDocument>

namespace jorvex {
namespace {

QJsonArray publishers(const char* json)
{
    // Qt gives an empty array for text that does not parse, so a slip in the JSON shows up as
    // missing participants and not as an error.
    return QJsonDocument::fromJson(json).array();
}

// Both streams are present whatever the flags say; a false flag marks its stream as disabled. Note
// that video comes before audio in the parameters.
QJsonObject publisher(QJsonValue feed, const QString& display, bool video = true, bool audio = true)
{
    QJsonArray streams;
    streams.append(QJsonObject{{"type", "audio"}, {"mid", "0"}, {"disabled", !audio}});
    streams.append(QJsonObject{{"type", "video"}, {"mid", "1"}, {"disabled", !video}});
    return {{"id", feed}, {"display", display}, {"streams", streams}};
}

// A kind other than entered and left is written as video. The last part is the report's value, so
// "video bob 1" means on and "video bob 0" off.
QStringList said(const RoomRoster::Outcome& outcome)
{
    QStringList lines;
    for (const auto& report : outcome.reports) {
        const char* kind = report.kind == RoomRoster::Report::Kind::entered ? "entered"
                           : report.kind == RoomRoster::Report::Kind::left  ? "left"
                                                                            : "video";
        lines << QString("%1 %2 %3").arg(kind, report.userId).arg(report.value);
    }
    return lines;
}

QStringList feeds(const RoomRoster& roster)
{
    QStringList lines;
    for (const auto& participant : roster.participants())
        lines << QString("%1 %2").arg(participant.feed).arg(participant.rtcUserId);
    return lines;
}

TEST(RoomRoster, FollowsOnlyValidFeedsOfOthers)
{
    RoomRoster roster;
    roster.reset("me", 15);
    roster.setOwnFeed(10);
    // Feed 10 is the own feed, and 11 carries the own user name. The next five have no positive
    // whole number as id, and 13 has no name, so 14 remains.
    const auto outcome = roster.notePublishers(publishers(R"([
        {"id": 10, "display": "me-elsewhere"},
        {"id": 11, "display": "me"},
        {"id": 0, "display": "zero"},
        {"id": -4, "display": "negative"},
        {"id": 2.5, "display": "fraction"},
        {"id": "12", "display": "text"},
        {"display": "missing"},
        {"id": 13, "display": ""},
        {"id": 14, "display": "bob", "streams": [{"type": "audio", "mid": "0"}]}
    ])"));
    EXPECT_EQ(feeds(roster), QStringList{"14 bob"});
    EXPECT_EQ(said(outcome), QStringList{"entered bob 0"});
    // front() on an empty list would be undefined, hence the ASSERT.
    ASSERT_EQ(roster.participants().size(), 1u);
    const auto bob = roster.participants().front();
    EXPECT_TRUE(bob.publishing);
    EXPECT_TRUE(bob.audio);
    EXPECT_FALSE(bob.video);
}

TEST(RoomRoster, ABoundedRoomLetsTheWaitingInAsPlacesFree)
{
    RoomRoster roster;
    // The limit counts the others and not the own user, so two of them are let in.
    roster.reset("me", 2);
    QJsonArray many;
    for (int feed = 1; feed <= 205; ++feed)
        many.append(publisher(feed, QString("user%1").arg(feed), false));
    roster.notePublishers(many);
    EXPECT_EQ(feeds(roster), (QStringList{"1 user1", "2 user2"}));

    // The freed place goes to the next in order of arrival, within the same call and after the
    // report of the one who left.
    const auto left = roster.noteLeaving(1);
    EXPECT_EQ(said(left), (QStringList{"left user1 0", "entered user3 0"}));
    EXPECT_TRUE(left.changed);
    EXPECT_EQ(feeds(roster), (QStringList{"2 user2", "3 user3"}));
    // One who waited and left is never let in.
    EXPECT_FALSE(roster.noteLeaving(4).changed);
    // user4 has left the waiting line, so the place goes to user5.
    roster.noteLeaving(2);
    EXPECT_EQ(feeds(roster), (QStringList{"3 user3", "5 user5"}));
}

TEST(RoomRoster, AUserWithTwoFeedsEntersWithTheFirstAndLeavesWithTheLast)
{
    RoomRoster roster;
    roster.reset("me", 15);
    // Joining announces a user but not the streams: the value is 0 although the helper marks video
    // as on.
    EXPECT_EQ(said(roster.noteJoining(publisher(21, "bob"))), QStringList{"entered bob 0"});
    EXPECT_EQ(said(roster.notePublishers(QJsonArray{publisher(21, "bob", false)})), QStringList{});
    EXPECT_EQ(said(roster.notePublishers(QJsonArray{publisher(22, "bob", true)})),
              QStringList{"video bob 1"});
    EXPECT_EQ(said(roster.noteUnpublished(22)), QStringList{"video bob 0"});
    // Feed 21 still stands for bob, so the loss of 22 is not reported as his leaving.
    EXPECT_EQ(said(roster.noteLeaving(22)), QStringList{});
    EXPECT_EQ(said(roster.noteLeaving(21)), QStringList{"left bob 0"});
    EXPECT_TRUE(roster.participants().empty());
}

TEST(RoomRoster, ANewEntryAfterALostLinkKeepsWhoIsStillThereUnderTheirNewFeed)
{
    RoomRoster roster;
    roster.reset("me", 15);
    roster.notePublishers(QJsonArray{publisher(1, "bob"), publisher(2, "carol", false)});
    // dave is listed as an attendee and does not publish. He gets neither a report nor an entry
    // here, though the limit of 15 leaves room.
    const auto renewed =
        roster.renew(QJsonObject{{"publishers", QJsonArray{publisher(31, "bob")}},
                                 {"attendees", QJsonArray{QJsonObject{{"id", 32}, {"display", "dave"}}}}});
    // carol is missing from the renewed list and counts as gone, with the value 1 where an
    // ordinary leaving gave 0. bob moves from feed 1 to 31 without a report.
    EXPECT_EQ(said(renewed), QStringList{"left carol 1"});
    EXPECT_EQ(feeds(roster), QStringList{"31 bob"});
    EXPECT_TRUE(roster.participants().front().video) << "the streams stay as they were";
}

} // namespace
} // namespace jorvex
