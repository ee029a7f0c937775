#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

namespace jorvex::host {

/// Stands before Qt's accessibility bridge on the accessibility bus. The bridge reads the arguments of a
/// property request unchecked, so a GetAll, which names no property and is how screen readers ask, or any
/// request short of an argument, takes the program down. This answers GetAll from the bridge's own single
/// properties, refuses requests whose arguments are wrong, and hands everything else on.
class AccessibilityBusGuard : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit AccessibilityBusGuard(QDBusVirtualObject& bridge);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QVariantMap allProperties(const QDBusMessage& message, const QDBusConnection& connection) const;

    QPointer<QDBusVirtualObject> bridge_;
};

/// Puts the guard before the bridge whenever accessibility comes on, now or later.
void guardAccessibilityBus();

} // namespace jorvex::host
