/*
 * Sends a method call without blocking and turns its answer into a task; a failure arrives as an
 * error message in place of the reply.
 */
#include "core/services/desktop/platform/linux/SessionBus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>

namespace jorvex {

Task<QDBusMessage> BusService::call(const QString& method, const QVariantList& arguments) const
{
    const auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return readyTask(QDBusMessage::createError(QDBusError::Disconnected, "There is no session bus"));

    auto message = QDBusMessage::createMethodCall(name, path, name, method);
    message.setArguments(arguments);
    const Completer<QDBusMessage> reply;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    // The watcher has no parent, so it deletes itself, but only later, because it is still
    // emitting this signal.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, reply] {
        reply.complete(watcher->reply());
        watcher->deleteLater();
    });
    return reply.task();
}

} // namespace jorvex
