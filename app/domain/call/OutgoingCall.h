#pragma once

#include "core/async/Task.h"
#include "domain/call/CallState.h"

#include <QObject>

#include <optional>

namespace jorvex {

class CallFlow;

/// The own call to someone: placing it, its ringing out, its withdrawal, and the answer that comes back,
/// also when it came while the application was away.
class OutgoingCall : public QObject {
public:
    explicit OutgoingCall(CallFlow& call) : call_(call) {}

    /// True once the call is placed and rings on the other side; false leaves nothing running, with the
    /// reason in the state's error when one was found.
    Task<bool> start(QString peerAvatar, QString peerName, QString peerId, CallType callType);
    /// Withdraws the own call while it still rings.
    Task<> cancel(QString reason);
    /// The callee answered.
    void handleAccepted();
    /// The callee declined the own call, or was busy.
    void noteDeclined(qint64 callId) { declinedCall_ = callId; }
    /// The latest start answered false because the callee declined the call, or was busy, while it was
    /// being placed: the call ended as a declined call ends, which is no failure of the start.
    bool wasDeclined() const { return startDeclined_; }
    Task<bool> restoreAcceptedCallFromBackground();
    Task<> restoreAcceptedCallAfterLifecycleWake();

    /// A call is being placed.
    bool isStarting() const { return starting_; }
    /// The own call that is being withdrawn, if any.
    const std::optional<qint64>& cancellingCall() const { return cancellingCall_; }
    /// The call is over: nothing is being withdrawn any more.
    void reset() { cancellingCall_.reset(); }

private:
    Task<bool> doStart(QString peerAvatar, QString peerName, QString peerId, CallType callType);

    CallFlow& call_;
    bool starting_ = false;
    // The withdrawal belongs to the call that it withdraws, so that a call placed while an earlier one is
    // still leaving its room can be withdrawn in its turn.
    std::optional<qint64> cancellingCall_;
    bool restoringAcceptedCall_ = false;
    std::optional<qint64> declinedCall_;
    bool startDeclined_ = false;
};

} // namespace jorvex
