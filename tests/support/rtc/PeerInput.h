#pragma once

#include <QSocketNotifier>

#include <unistd.h>

namespace jorvex {

/// Tells when the test that started this peer process has closed the process's standard input, which is how
/// it ends the peer.
class PeerInput {
public:
    PeerInput()
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            char byte;
            if (::read(0, &byte, 1) <= 0) {
                notifier_.setEnabled(false);
                closed_ = true;
            }
        });
    }

    bool closed() const { return closed_; }

private:
    QSocketNotifier notifier_{0, QSocketNotifier::Read};
    bool closed_ = false;
};

} // namespace jorvex
