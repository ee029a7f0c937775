#pragma once

#include "core/state/Container.h"

namespace jorvex {

/// Whether this machine has a network. Where the system cannot tell, it has one.
class Connectivity : public QObject {
    Q_OBJECT

public:
    /// Reports what the system says from now on.
    void followSystem();

    bool online() const { return online_; }
    /// Reports a change of the network, which may leave it as usable as it was.
    void setOnline(bool online);

signals:
    void changed(bool online);

private:
    bool online_ = true;
};

extern const Provider<Connectivity> connectivityProvider;

} // namespace jorvex
