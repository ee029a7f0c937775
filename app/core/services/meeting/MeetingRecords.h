#pragma once

#include "core/utils/Json.h"

#include <QUrl>

// What the meeting endpoints answer. Each fromJson throws JsonError for a record that it cannot read.
namespace jorvex {

/// The meeting that is running in a group chat, if there is one.
struct MeetingActiveInfo {
    bool hasActive = false;
    QString meetingId;
    QString title;
    QString hostName;

    static MeetingActiveInfo fromJson(const Json& json);
    bool operator==(const MeetingActiveInfo&) const = default;
};

/// The credentials of a meeting's audio and video channel, or the news that the host must approve first.
struct MeetingJoinResult {
    QString meetingId;
    QString channelName;
    QString meetingType;
    QString userSig;
    QString sdkAppId;
    QString rtcUserId;
    QString privateMapKey;
    /// In UTC; invalid when the credentials name no expiry.
    QDateTime expiresAt;
    bool approvalRequired = false;
    /// Where the engine signals, when the server names it.
    QUrl mediaServer;
    /// The room's capacity when the server names it, else 0.
    qint64 maxParticipants = 0;

    static MeetingJoinResult fromJson(const Json& json);
};

struct MeetingParticipant {
    QString userId;
    /// The id inside the audio and video channel.
    QString rtcUserId;
    QString userName;
    /// A full address, or empty.
    QString userAvatar;
    /// "host" or "member".
    QString role;
    /// "joined", "invited", "left" or "kicked".
    QString status;
    bool mutedAudio = false;
    bool mutedVideo = false;
    qint64 moderationRevision = 0;

    static MeetingParticipant fromJson(const Json& json);
    bool operator==(const MeetingParticipant&) const = default;
};

struct MeetingDetail {
    QString meetingId;
    QString chatId;
    QString title;
    /// "video" or "voice".
    QString meetingType;
    /// "active" or "ended".
    QString status;
    QString channelName;
    qint64 maxParticipants = 0;
    QDateTime startTime;
    qint64 duration = 0;
    QString endReason;
    QList<MeetingParticipant> participants;

    static MeetingDetail fromJson(const Json& json);
    bool isActive() const { return status == "active"; }
    bool operator==(const MeetingDetail&) const = default;
};

/// Reads seconds or milliseconds since the epoch, or an ISO 8601 text, as UTC; invalid for anything else.
QDateTime parseRtcCredentialExpiry(const Json& value);

} // namespace jorvex
