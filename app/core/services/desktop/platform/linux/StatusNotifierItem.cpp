/*
 * Puts the tray icon and its menu on the session bus and registers the item with the desktop's
 * tray watcher. Registration is repeated whenever the watcher's name changes hands, and each
 * answer decides whether the icon counts as shown.
 */
#include "core/services/desktop/platform/linux/StatusNotifierItem.h"

#include "core/services/desktop/platform/linux/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QtEndian>

namespace jorvex {
namespace {

constexpr BusService trayWatcher{"org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher"};

} // namespace

StatusNotifierItem::StatusNotifierItem()
{
    // Qt can marshal these structures only once their types are registered.
    qDBusRegisterMetaType<tray::Pixmap>();
    qDBusRegisterMetaType<QList<tray::Pixmap>>();
    qDBusRegisterMetaType<tray::ToolTip>();
    connect(&menu_, &TrayMenu::chosen, this, &StatusNotifierItem::chosen);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { announce(); });
}

void StatusNotifierItem::show(const QIcon& icon)
{
    icon_ = icon;
    auto bus = QDBusConnection::sessionBus();
    // Both objects are exported before the announcement, because the tray may read them as soon as
    // it hears of the item.
    bus.registerObject("/StatusNotifierItem", this, QDBusConnection::ExportScriptableContents);
    bus.registerObject(menuPath().path(), &menu_, QDBusConnection::ExportScriptableContents);
    watcher_.setConnection(bus);
    watcher_.addWatchedService(trayWatcher.name);
    announce();
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    if (std::exchange(title_, text) == text)
        return;
    emit NewTitle();
    emit NewToolTip();
}

QList<tray::Pixmap> StatusNotifierItem::pixmaps() const
{
    QList<tray::Pixmap> pixmaps;
    for (const int size : {22, 32, 64}) {
        const auto image = icon_.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        QByteArray pixels(image.sizeInBytes(), Qt::Uninitialized);
        // ARGB32 is a number in the machine's byte order, but the tray wants alpha first. On a
        // little-endian machine, opaque red 0xFFFF0000 lies in memory as 00 00 FF FF and is sent
        // as FF FF 00 00.
        qToBigEndian<quint32>(image.constBits(), image.width() * image.height(), pixels.data());
        pixmaps.append({image.width(), image.height(), pixels});
    }
    return pixmaps;
}

Task<> StatusNotifierItem::announce()
{
    const auto reply = co_await trayWatcher.call("RegisterStatusNotifierItem",
                                                 {QDBusConnection::sessionBus().baseService()});
    emit shownChanged(reply.type() == QDBusMessage::ReplyMessage);
}

} // namespace jorvex
