#pragma once

#include "core/services/rtc/RtcTypes.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace jorvex {

/// Where the one call stands.
enum class CallState { idle, outgoing, incoming, connecting, connected, ended };
enum class CallType { voice, video };
/// The health of the own link to the media service, as the engine reports it.
enum class CallConnectionStatus { idle, connecting, connected, reconnecting, failed };

/// Outgoing, incoming, connecting or connected; idle and ended are not.
inline bool isActiveCallState(CallState state)
{
    return state != CallState::idle && state != CallState::ended;
}

QString callTypeName(CallType type);

/// One call: its parties, kind and room.
struct CallInfo {
    qint64 callId = 0;
    QString channelName;
    QString peerId;
    QString peerName;
    QString peerAvatar;
    CallType callType = CallType::voice;
    bool isOutgoing = false;
    QDateTime startTime;
    std::optional<QDateTime> connectTime;
    /// Empty while the back end has not named the peer's media user.
    QString remoteRtcUserId;

    bool isVideo() const { return callType == CallType::video; }
};

/// The call service's one state. Every replacement is a change, even when nothing differs.
struct CallServiceState {
    CallState state = CallState::idle;
    std::optional<CallInfo> callInfo;
    bool isMuted = false;
    bool isSpeakerOn = false;
    bool isVideoEnabled = true;
    bool isRemoteVideoEnabled = true;
    bool isMinimized = false;
    std::optional<AudioRouteType> audioRoute;
    CallConnectionStatus connectionStatus = CallConnectionStatus::idle;
    std::optional<QString> errorMessage;
    /// The remote party's feed whose streams could not be received, until a retry; errorMessage says so.
    std::optional<qint64> unreceivedFeed;
    /// The own devices that the engine could not open, as its error codes, in the order they failed.
    std::vector<int> failedDevices;

    bool deviceFailed(int code) const
    {
        return std::ranges::find(failedDevices, code) != failedDevices.end();
    }

    bool isActive() const { return isActiveCallState(state); }
    std::optional<qint64> callId() const { return callInfo ? std::optional(callInfo->callId) : std::nullopt; }
    /// The running outgoing setup still owns this call.
    bool ownsOutgoingSetup(qint64 id) const
    {
        return callInfo && callInfo->callId == id && callInfo->isOutgoing &&
               (state == CallState::outgoing || state == CallState::connecting ||
                state == CallState::connected);
    }
};

/// Whether a new call starts on the loudspeaker.
struct CallAudioRoutePolicy {
    bool speakerByDefault = false;
};

} // namespace jorvex
