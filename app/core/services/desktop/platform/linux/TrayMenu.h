#pragma once

#include "core/services/desktop/NotificationArea.h"
#include "core/services/desktop/platform/linux/TrayWire.h"

namespace jorvex {

/// A flat menu on the session bus, which the tray draws by itself.
class TrayMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)

public:
    TrayMenu();

    void setItems(const QList<TrayMenuItem>& items);
    static uint version() { return 3; }
    static QString status() { return "normal"; }

public slots:
    Q_SCRIPTABLE uint GetLayout(int parentId, int depth, const QStringList& names,
                                jorvex::tray::MenuNode& layout);
    Q_SCRIPTABLE QList<jorvex::tray::MenuProperties> GetGroupProperties(const QList<int>& ids,
                                                                        const QStringList& names);
    Q_SCRIPTABLE void Event(int id, const QString& name, const QDBusVariant& data, uint time);
    Q_SCRIPTABLE QList<int> EventGroup(const QList<jorvex::tray::MenuEvent>& events);
    /// Tells whether the menu has changed for the occasion.
    Q_SCRIPTABLE bool AboutToShow(int) { return false; }

signals:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parentId);
    void chosen(const QString& key);

private:
    QVariantMap propertiesOf(int id) const;

    /// By id. A changed menu has new ids, so that a click on the old one cannot hit another item.
    QMap<int, TrayMenuItem> items_;
    int lastId_ = 0;
    uint revision_ = 1;
};

} // namespace jorvex
