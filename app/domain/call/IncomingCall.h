#pragma once

#include "core/async/Task.h"
#include "domain/call/CallState.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

namespace jorvex {

class CallFlow;

/// The call events that the back end pushes and the road of a call that rings here: its checks, the busy
/// and blocked refusals, the user's decline and the answer.
class IncomingCall : public QObject {
public:
    explicit IncomingCall(CallFlow& call) : call_(call) {}

    /// Registers for the call events, replacing an earlier registration.
    void listen();
    void stopListening();
    /// The single entry of every call event, also for the restore paths.
    Task<> handleSignal(QJsonObject frame);
    /// True when the room is joined and the call page may take the ringing page's place.
    Task<bool> accept();
    Task<> reject(QString reason);
    /// The call is over: no answer or decline of it is under way any more.
    void reset() { accepting_ = rejecting_ = false; }

private:
    Task<> handleIncoming(QJsonObject data);
    Task<> handleIncomingGuarded(QJsonObject data, qint64 callId);
    Task<> rejectAsBusy(qint64 callId);
    bool keepPresentation(qint64 callId);
    void clearPresentation(qint64 callId);
    Task<> handleCancelled();
    Task<bool> doAccept(qint64 callId, CallType callType, QString channelName, int generation);
    bool isAnswerCurrent(qint64 callId, int generation) const;

    CallFlow& call_;
    QStringList handlerIds_;
    bool accepting_ = false;
    bool rejecting_ = false;
};

} // namespace jorvex
