#pragma once

#include "core/state/Container.h"
#include "domain/call/CallState.h"

#include <QObject>

namespace jorvex {

/// Puts the call pages over whatever the user is looking at: the ringing page when a call comes in, the
/// call page once it is answered, and, should nothing else have opened it, when the call moves from
/// ringing on.
class CallHandOver : public QObject {
    Q_OBJECT

public:
    CallHandOver();

    /// A tap on the ringing call's toast.
    void openFromToast();

private:
    void showIncoming(const CallInfo& info);
    void openCallPage();
    void followState();

    bool autoCallPageShown_ = false;
    CallState lastCallState_ = CallState::idle;
};

extern const Provider<CallHandOver> callHandOverProvider;

} // namespace jorvex
