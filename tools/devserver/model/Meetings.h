#pragma once

#include "tools/devserver/Backend.h"

#include <QTimer>

#include <list>
#include <memory>

namespace jorvex::devserver {

/// Someone's place in a meeting.
struct MeetingSeat {
    QString userId;
    /// "host" or "member".
    QString role = QStringLiteral("member");
    /// "invited", "joined", "left" or "kicked".
    QString status = QStringLiteral("invited");
    /// What the host turned off; the media server holds the same.
    bool mutedAudio = false;
    bool mutedVideo = false;
    /// Counts the host's mutes of this seat, so that a client can tell an old order from a new one.
    qint64 moderationRevision = 0;
    QDateTime joinedAt;
    QDateTime leftAt;
    /// The last heartbeat, or the joining.
    QDateTime seenAt;
    /// The session that is in the room on this seat: the one that took it, or that last fetched its grant or
    /// beat for it. None yet for a seat that the host's approval gave.
    QString sessionId;
    STORED_FIELDS(userId, role, status, mutedAudio, mutedVideo, moderationRevision, joinedAt, leftAt, seenAt,
                  sessionId)

    bool isJoined() const { return status == "joined"; }
};

/// A group's meeting. Its media room bears a number of its own, which is also the channel that clients join.
struct Meeting {
    QString id;
    qint64 number = 0;
    QString chatId;
    QString hostId;
    QString title;
    /// "video" or "voice".
    QString type = QStringLiteral("video");
    bool active = true;
    /// Whoever the host has not invited asks first.
    bool approvalRequired = false;
    qint64 maxParticipants = 16;
    QDateTime startTime;
    QDateTime endTime;
    QString endReason;
    QList<MeetingSeat> seats;
    /// Those waiting for the host's answer, first come first.
    QStringList requests;
    STORED_FIELDS(id, number, chatId, hostId, title, type, active, approvalRequired, maxParticipants,
                  startTime, endTime, endReason, seats, requests)

    quint64 room() const { return quint64(roomBase + number); }
    QString channelName() const { return QString::number(room()); }
    MeetingSeat* seat(const QString& userId);
    qint64 joinedCount() const;

    /// Rooms of meetings lie apart from the calls' rooms.
    static constexpr qint64 roomBase = 2'000'000;
};

struct Meetings {
    static constexpr auto section = "meetings";
    /// A participant holds their place with a heartbeat every 15 seconds; one that has not beaten for five
    /// periods has gone without saying so.
    static constexpr qint64 leaseSeconds = 75;

    std::list<Meeting> all;
    qint64 lastNumber = 0;
    STORED_FIELDS(all, lastNumber)
    /// Known only to whoever reads the server's output: it lets the console start meetings.
    QString consoleKey = newSecret();
    /// Looks for lapsed leases while a meeting is active.
    std::unique_ptr<QTimer> leaseCheck;

    Meeting* find(const QString& id);
    /// The active meeting of a chat.
    Meeting* activeIn(const QString& chatId);
};

struct MeetingStart {
    QString title;
    QString type = QStringLiteral("video");
    bool approvalRequired = false;
};

/// What a phone does, since the desktop client creates no meeting: the host is seated but not yet in the
/// room, and the group hears that it started. A group holds one active meeting; asking again gives that one.
Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId,
                      const MeetingStart& start);
Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId, const QString& title);

} // namespace jorvex::devserver

namespace jorvex::devserver {

/// Tells every member of the meeting's group, with "meeting_id" among the fields.
void tellMeeting(Backend& backend, const Meeting& meeting, const QString& type,
                 const QJsonObject& fields = {});
/// Ends the meeting for everyone: its room closes and the group hears why.
void finishMeeting(Backend& backend, Meeting& meeting, const QString& reason);
/// Takes the seat out of the room: they leave it, or are removed, and the media server hangs up on them.
void vacateSeat(Backend& backend, Meeting& meeting, MeetingSeat& seat, const QString& status);
/// The seat's user leaves the meeting, heard as "meeting_member_left"; a host who leaves ends it for
/// everyone.
void leaveSeat(Backend& backend, Meeting& meeting, MeetingSeat& seat);
/// Whoever leaves a group, or is removed from it, is out of its running meeting as well, at the media server
/// too: a removal is heard as "meeting_member_kicked", leaving as "meeting_member_left", and a host who goes
/// ends the meeting. Called while the user is still a member, so that they hear it too.
void leaveGroupMeeting(Backend& backend, const QString& chatId, const QString& userId, bool removed);
/// What a seated user needs to enter the meeting's room, as the engine takes it.
QJsonObject meetingGrant(Backend& backend, const Meeting& meeting, const QString& userId);
QJsonObject meetingDetail(Backend& backend, const Meeting& meeting);

} // namespace jorvex::devserver
