#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

namespace jorvex::host {

/// Stands before Qt's accessibility bridge on the accessibility bus. The bridge reads the arguments of a
/// property request unchecked, so a GetAll, which names no property and is how screen readers ask, or any
/// request short of an argument, takes the program down. This answers GetAll from the bridge's own single
/// properties, refuses requests whose arguments are wrong, and hands everything else on. The bridge also
/// tells of a greyed control of the toolkit's as enabled and sensitive; this tells of it as neither.
class AccessibilityBusGuard : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit AccessibilityBusGuard(QDBusVirtualObject& bridge);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QVariantMap allProperties(const QDBusMessage& message, const QDBusConnection& connection) const;
    /// The bridge's answer to a request for the object's states, without enabled and sensitive where the
    /// object is disabled.
    QDBusMessage stateReply(const QDBusMessage& message, const QDBusConnection& connection);

    QPointer<QDBusVirtualObject> bridge_;
    /// While the guard asks the bridge itself, within the process.
    bool askingBridge_ = false;
};

/// Puts the guard before the bridge whenever accessibility comes on, now or later, and sends the events that
/// the bridge tells wrongly itself: a new name, and a child added to its parent.
void guardAccessibilityBus();

} // namespace jorvex::host
