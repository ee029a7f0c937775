/*
 * Declares what the desktop's tray sees of the icon: properties to read, a method to call on a
 * click, and signals that tell it to read again. Only members marked scriptable, and the
 * properties, are meant for the bus; the other signals carry the outcome to the rest of the
 * application.
 */
#pragma once

#include "core/async/Task.h"
#include "core/services/desktop/platform/linux/TrayMenu.h"

#include <QDBusServiceWatcher>

namespace jorvex {

/// The tray icon as an object on the session bus. It outlasts a panel that starts late or starts again.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category CONSTANT)
    Q_PROPERTY(QString Id READ id CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QList<jorvex::tray::Pixmap> IconPixmap READ pixmaps CONSTANT)
    Q_PROPERTY(jorvex::tray::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ isMenu CONSTANT)
    Q_PROPERTY(QDBusObjectPath Menu READ menuPath CONSTANT)

public:
    StatusNotifierItem();

    void show(const QIcon& icon);
    void setToolTip(const QString& text);
    void setMenu(const QList<TrayMenuItem>& items) { menu_.setItems(items); }

    static QString category() { return "Communications"; }
    static QString id() { return "jorvex"; }
    static QString status() { return "Active"; }
    // With true, the tray would open the menu on a click instead of calling Activate.
    static bool isMenu() { return false; }
    // The Menu property and the export in show both take the path from here, so they agree.
    static QDBusObjectPath menuPath() { return QDBusObjectPath("/MenuBar"); }
    QString title() const { return title_; }
    QList<tray::Pixmap> pixmaps() const;
    tray::ToolTip toolTip() const { return {.title = title_}; }

public slots:
    Q_SCRIPTABLE void Activate(int, int) { emit activated(); }

signals:
    // The tray reads the title again on this signal, so the new text must be stored before it is
    // emitted.
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewToolTip();
    void shownChanged(bool shown);
    void activated();
    void chosen(const QString& key);

private:
    Task<> announce();

    TrayMenu menu_;
    QDBusServiceWatcher watcher_;
    QIcon icon_;
    QString title_;
};

} // namespace jorvex
