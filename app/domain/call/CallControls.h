#pragma once

#include "core/async/Task.h"

#include <QObject>

#include <optional>

namespace jorvex {

class CallFlow;

/// What the user does to the call in hand: the microphone, the camera, the minimised overlay and the End
/// control. A camera change that the engine is still making is not asked for twice.
class CallControls : public QObject {
public:
    explicit CallControls(CallFlow& call) : call_(call) {}

    void toggleMute();
    Task<> toggleVideo();
    void setMinimized(bool minimized);
    /// Cancels while the call rings out, ends it otherwise.
    void finish();

private:
    CallFlow& call_;
    std::optional<int> videoToggleGeneration_;
};

} // namespace jorvex
