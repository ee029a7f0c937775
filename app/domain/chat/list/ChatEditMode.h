#pragma once

#include "core/state/Container.h"

namespace jorvex {

/// Whether the inbox is selecting several conversations, which the shell's hot keys have to respect.
class ChatEditMode : public QObject {
    Q_OBJECT

public:
    bool isOn() const { return on_; }
    void set(bool on)
    {
        if (std::exchange(on_, on) != on)
            emit changed();
    }

signals:
    void changed();

private:
    bool on_ = false;
};

inline const Provider<ChatEditMode> chatEditModeProvider{Lifetime::process};

} // namespace jorvex
