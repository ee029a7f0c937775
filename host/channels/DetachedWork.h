#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

namespace jorvex::host {

/// Runs the work on a thread of its own, which nobody ever waits for, and hands its bytes to `done` on the
/// receiver's thread unless the receiver is gone by then. Work that throws yields no bytes. Returns false
/// when no thread could be started.
bool runDetached(QObject& receiver, std::function<QByteArray()> work,
                 std::function<void(const QByteArray&)> done);

bool isDetachedWorkRunning();

} // namespace jorvex::host
