#include "domain/call/CallService.h"
#include "fuzz/Fuzzing.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

/// Alice, signed in, whom call events reach over the real socket.
class Callee : public LiveTest {
public:
    Callee() { callServiceProvider(); }

    /// "$bob" stands for Bob's id.
    void hear(QByteArray input)
    {
        input.replace("$bob", server.userId("bob").toUtf8());
        const auto frame = QJsonDocument::fromJson(input).object();
        const auto signal = decodeCallSignal(frame);
        static const QStringList terminal{"call_answered_elsewhere", "call_rejected", "call_ended",
                                          "call_cancelled"};
        const bool ends = terminal.contains(signal.type) && signal.callId;
        const auto ringing = state().state == CallState::incoming ? state().callId() : std::nullopt;
        if (ends)
            ended_.insert(*signal.callId);

        deliver(frame["type"].toString(), frame);
        server.clearLogs();

        promise(!state().isActive() || state().callInfo.has_value(), "an active call knows whom it is with");
        if (ends && ringing == signal.callId)
            promise(state().state != CallState::incoming, "a call that ended stops ringing");
        if (state().state == CallState::incoming)
            promise(!ended_.contains(*state().callId()), "a call that ended never rings again");
        if (state().isActive())
            await(callServiceProvider().endCall("hangup", false));
    }

private:
    void TestBody() override {}
    const CallServiceState& state() { return callServiceProvider().callState(); }

    QSet<qint64> ended_;
};

} // namespace

/// Call events, over the real socket, to a client that rings and hangs up.
void fuzz(const QByteArray& input)
{
    sessionFor<Callee>(300).hear(input);
}

} // namespace jorvex
