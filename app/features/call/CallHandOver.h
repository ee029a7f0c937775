#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"
#include "domain/call/CallState.h"

#include <QObject>

namespace jorvex {

/// Puts the call pages over whatever the user is looking at: the ringing page when a call comes in, and the
/// call page, in the ringing page's place, once it is answered.
class CallHandOver : public QObject {
    Q_OBJECT

public:
    CallHandOver();

    /// A tap on the ringing call's toast.
    void openFromToast();

private:
    void showIncoming(const CallInfo& info);
    Task<> openAnsweredCall();
    void openCallPage();
};

extern const Provider<CallHandOver> callHandOverProvider;

} // namespace jorvex
