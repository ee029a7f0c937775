#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace jorvex {

/// The other end of the test's session bus: a panel with a tray and a notification server.
class DesktopPanel : public QDBusVirtualObject {
public:
    struct Notification {
        QString title;
        QString body;
        QVariantMap hints;
    };

    DesktopPanel();
    ~DesktopPanel() override;

    bool hasIcon() const { return !item_.isEmpty(); }
    QString toolTip() const;
    int iconSizes() const;
    /// The labels, with "-" for a separator.
    QStringList menu() const;
    void clickIcon() const;
    void choose(const QString& label) const;

    /// Those on the screen, by the number that the server gave them.
    QMap<uint, Notification> notifications;
    void clickNotification(uint handle) const;

private:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    QVariantList call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments) const;
    QVariant itemProperty(const QString& name) const;
    QString menuPath() const;
    QMap<int, QString> menuItems() const;

    QDBusConnection bus_;
    QString item_;
    uint lastHandle_ = 0;
};

} // namespace jorvex
