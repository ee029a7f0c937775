#pragma once

#include "core/async/Clock.h"

#include <QWindow>

namespace jorvex {

/// Stops the text caret's blinking while the user does nothing, because each blink redraws the window.
class RestingCaret : public QObject {
public:
    explicit RestingCaret(QWindow& window);
    ~RestingCaret() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wake();

    const int flashTime_;
    Timer rest_;
};

} // namespace jorvex
