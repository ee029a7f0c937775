#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace jorvex {

/// While it lives, the client reaches no sound server, as on a machine whose sound has stopped: neither its
/// speaker nor its microphone opens. Peers in processes of their own, started before, keep theirs.
class NoSoundServer {
public:
    NoSoundServer()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        qputenv("JORVEX_MICROPHONE", "");
        qputenv("JORVEX_SPEAKER", "");
    }
    ~NoSoundServer() { qputenv("PULSE_SERVER", address_); }
    NoSoundServer(const NoSoundServer&) = delete;
    NoSoundServer& operator=(const NoSoundServer&) = delete;

private:
    QByteArray address_ = qgetenv("PULSE_SERVER");
};

} // namespace jorvex
