#pragma once

#include "core/utils/Json.h"

#include <QHash>
#include <QPointer>

namespace jorvex {

/// The handlers of server events by type, each bound to the life of a QObject.
class EventHandlers {
public:
    using Handler = std::function<void(const Json& frame)>;

    /// Returns the handle: the type, "_" and a number that never repeats.
    QString add(const QString& type, const QObject* context, Handler handler);
    void remove(const QString& handle);

    /// Calls the type's handlers in the order of their registration. Handlers added or removed meanwhile
    /// count from the next event, but one whose context has gone is never called.
    void dispatch(const QString& type, const Json& frame);

private:
    struct Entry {
        QString handle;
        QPointer<const QObject> context;
        Handler handler;
    };

    QList<Entry>& livingEntries(const QString& type);

    QHash<QString, QList<Entry>> entries_;
    qint64 counter_ = 0;
};

} // namespace jorvex
