#pragma once

#include <QSocketNotifier>

#include <functional>

#include <unistd.h>

namespace jorvex {

/// Tells when the test that started this peer process has closed the process's standard input, which is how
/// it ends the peer. Each byte that the test writes before that is handed to the given handler, if any.
class PeerInput {
public:
    explicit PeerInput(std::function<void(char)> onByte = {})
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this, onByte = std::move(onByte)] {
            char byte;
            if (::read(0, &byte, 1) <= 0) {
                notifier_.setEnabled(false);
                closed_ = true;
            } else if (onByte) {
                onByte(byte);
            }
        });
    }

    bool closed() const { return closed_; }

private:
    QSocketNotifier notifier_{0, QSocketNotifier::Read};
    bool closed_ = false;
};

} // namespace jorvex
