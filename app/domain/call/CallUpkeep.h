#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/services/rtc/session/RtcSession.h"

#include <QObject>

namespace jorvex {

class CallFlow;

/// What keeps a call's media session alive once the room is entered: the engine's reports, the health of
/// the link with its graces, the heartbeat and the renewal of the credentials, on the engine session that
/// the call shares its mechanisms with.
class CallUpkeep : public QObject {
public:
    explicit CallUpkeep(CallFlow& call);

    RtcEventHandlerPtr makeEngineHandler();
    /// Whether a user in the room is the call's other party: the one that the grant names, or the first to
    /// come while none is named.
    bool isRemoteParty(const QString& rtcUserId) const;

    void startConnectionTimeout();
    void stopConnectionTimeout() { connectTimer_.stop(); }
    void startHeartbeat(qint64 callId);
    void scheduleCredentialRefresh(const QJsonValue& expiresAt);
    void renewToken();
    /// The call's own part of a new generation: its graces and the renewal's retries.
    void cancelRecoveryWork();
    /// Receives the remote party's streams again after they failed.
    void retryMedia();

private:
    void onConnectionStateChanged(ConnectionStateType state, ConnectionChangedReasonType reason);
    void onRemoteJoined(const QString& rtcUserId);
    void startDisconnectGrace();
    void startRemoteOfflineGrace(const QString& rtcUserId);
    Task<std::optional<ApiResponse<>>> beat(qint64 callId);
    Task<ApiResponse<RtcCredentials>> fetchCredentials(qint64 callId, QString channelName);
    Task<> renew(qint64 callId, QString channelName);
    void handleRenewalFailure(qint64 callId, QString channelName, const QString& error, qint64 code);
    bool isCallCurrent(qint64 callId, const QString& channelName) const;

    CallFlow& call_;
    RtcSession& session_;
    bool joinedRoom_ = false;
    Timer remoteGraceTimer_;
    QString remoteGraceUserId_;
    /// From the answer until the other party is in the room.
    Timer connectTimer_;
    Timer credentialRetryTimer_;
    int retryCount_ = 0;
    bool credentialsLost_ = false;
    /// The own devices that failed on the call's engine: what the link reports later leaves them told.
    std::vector<int> failedDevices_;
};

} // namespace jorvex
