#pragma once

#include "core/async/Task.h"
#include "domain/call/CallRules.h"
#include "domain/call/CallState.h"

#include <QJsonObject>

#include <exception>
#include <memory>
#include <optional>

namespace jorvex {

class ApiClient;
class CallMedia;
class CallRecords;
class CallRinging;
class CallUpkeep;
class OutgoingCall;
class RtcEngine;
class WebSocketService;
struct CallSurroundings;

/// The call service as its ringing, controls, upkeep and two flows see it: its state, which changes only
/// through setState(), the steps that they share, and the collaborators that it holds.
class CallFlow {
public:
    // The state.
    virtual const CallServiceState& state() const = 0;
    virtual void setState(CallServiceState state) = 0;
    virtual void setError(const QString& message) = 0;
    virtual QString stateName() const = 0;
    virtual bool isDisposed() const = 0;
    /// The call that is being ended, if any.
    virtual const std::optional<qint64>& endingCall() const = 0;
    virtual bool isEnabled() const = 0;
    virtual RtcEngine* engine() const = 0;
    virtual int generation() const = 0;

    // What it holds.
    virtual ApiClient& api() = 0;
    virtual WebSocketService& socket() = 0;
    virtual CallSurroundings& surroundings() = 0;
    virtual CallRecords& records() = 0;
    virtual CallMedia& media() = 0;
    virtual CallRinging& ringing() = 0;
    virtual CallUpkeep& upkeep() = 0;
    virtual OutgoingCall& outgoing() = 0;

    // The steps.
    virtual Task<> endCall(QString reason = QStringLiteral("hangup"), bool notifyServer = true) = 0;
    virtual Task<> cancelCall(QString reason = QStringLiteral("cancelled")) = 0;
    virtual Task<> rejectCall(QString reason = QStringLiteral("decline")) = 0;
    virtual Task<> handleRemoteCallSignal(QJsonObject frame) = 0;
    virtual Task<bool> isBlockedByCurrentUser(QString userId) = 0;
    virtual void prepareAudioRouteForNewCall(CallType callType) = 0;
    virtual Task<> initEngine() = 0;
    virtual Task<> initEngineInto(std::shared_ptr<std::exception_ptr> failure) = 0;
    virtual Task<> releaseRtcEngineAfterFailedSetup() = 0;
    /// Leaves once the ended call has had a turn to show and to tell the other side.
    virtual Task<> leaveWhenEndShown() = 0;
    /// Enters the room of a call that was placed or answered, publishing what the call's kind needs.
    virtual Task<> joinRoom(QString channelName, CallType callType, CallGrant grant) = 0;
    virtual void ring(CallInfo info) = 0;
    virtual void resetState() = 0;
    virtual Task<> compensateFailedSetup(qint64 callId, QString reason, bool accepted) = 0;
    virtual Task<> recoverSocket() = 0;

    // What the app shell hears.
    virtual void presentIncoming(const CallInfo& info) = 0;
    virtual void tellAccepted() = 0;
    virtual void tellDeclined() = 0;

protected:
    ~CallFlow() = default;
};

} // namespace jorvex
