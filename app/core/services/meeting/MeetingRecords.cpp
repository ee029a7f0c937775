#include "core/services/meeting/MeetingRecords.h"

#include "core/network/ApiConfig.h"

namespace jorvex {
namespace {

constexpr qint64 defaultCapacity = 16;
constexpr qint64 largestSecondsStamp = 1'000'000'000'000;
constexpr qint64 lastRepresentableMs = 8'640'000'000'000'000;

bool looseFlag(const Json& value)
{
    return value.isTrue() || value.text() == "1";
}

qint64 wholeNumber(const Json& value, qint64 fallback = 0)
{
    bool isWhole = false;
    const auto number = value.text().toLongLong(&isWhole);
    return isWhole ? number : fallback;
}

} // namespace

QDateTime parseRtcCredentialExpiry(const Json& value)
{
    const auto stamp = wholeNumber(value);
    if (stamp <= 0)
        return value.tryTime().value_or(QDateTime()).toUTC();
    if (stamp > lastRepresentableMs)
        throw JsonError("the credential expiry is out of range");
    return QDateTime::fromMSecsSinceEpoch(stamp > largestSecondsStamp ? stamp : stamp * 1000, Qt::UTC);
}

MeetingActiveInfo MeetingActiveInfo::fromJson(const Json& json)
{
    json.object();
    return {looseFlag(json["has_active"]), json["meeting_id"].text(), json["title"].text(),
            json["host_name"].text()};
}

MeetingJoinResult MeetingJoinResult::fromJson(const Json& json)
{
    json.object();
    return {
        .meetingId = json["meeting_id"].text(),
        .channelName = json["channel_name"].text(),
        .meetingType = json["meeting_type"].text("video"),
        .userSig = json["user_sig"].orElse(json["token"]).text(),
        .sdkAppId = json["sdk_app_id"].orElse(json["app_id"]).text(),
        .rtcUserId = json["rtc_user_id"].text(),
        .privateMapKey = json["private_map_key"].text(),
        .expiresAt = parseRtcCredentialExpiry(json["expires_at"]),
        .approvalRequired = looseFlag(json["approval_required"]),
        .mediaServer = QUrl(json["media_server"].text()),
        .maxParticipants = wholeNumber(json["max_participants"]),
    };
}

MeetingParticipant MeetingParticipant::fromJson(const Json& json)
{
    return {
        .userId = json["user_id"].text(),
        .rtcUserId = json["rtc_user_id"].text(),
        .userName = json["user_name"].text(),
        .userAvatar = ApiConfig::getMediaUrl(json["user_avatar"].text()),
        .role = json["role"].text("member"),
        .status = json["status"].text("invited"),
        .mutedAudio = json["muted_audio"].isTrue(),
        .mutedVideo = json["muted_video"].isTrue(),
        .moderationRevision = wholeNumber(json["moderation_revision"]),
    };
}

MeetingDetail MeetingDetail::fromJson(const Json& json)
{
    json.object();
    MeetingDetail detail{
        .meetingId = json["meeting_id"].text(),
        .chatId = json["chat_id"].text(),
        .title = json["title"].text(),
        .meetingType = json["meeting_type"].text("video"),
        .status = json["status"].text("active"),
        .channelName = json["channel_name"].text(),
        .maxParticipants = wholeNumber(json["max_participants"], defaultCapacity),
        .startTime = json["start_time"].tryTime().value_or(QDateTime()),
        .duration = wholeNumber(json["duration"]),
        .endReason = json["end_reason"].text(),
    };
    for (const auto& item : json["participants"].items()) {
        if (item.isObject())
            detail.participants.append(MeetingParticipant::fromJson(item));
    }
    return detail;
}

} // namespace jorvex
