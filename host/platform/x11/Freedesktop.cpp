/*
 * Learns from the desktop portal whether dark is preferred, and keeps the answer current. The
 * constructor subscribes to changes, then asks once and falls back to the palette if no answer
 * comes; later changes update the same field and are passed on as themeChanged. The rest draws the
 * unread dot into the window icon, reads the mouse button from Qt and judges whether a path is an
 * ordinary file on a local disk.
 */
#include "host/platform/x11/Freedesktop.h"

#include "host/platform/UnreadOverlay.h"

#include <QDBusConnection>
#include <QDBusReply>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QStorageInfo>
#include <QWindow>

namespace jorvex::host {
namespace {

constexpr char portalService[] = "org.freedesktop.portal.Desktop";
constexpr char portalPath[] = "/org/freedesktop/portal/desktop";
constexpr char portalSettings[] = "org.freedesktop.portal.Settings";
constexpr char appearanceGroup[] = "org.freedesktop.appearance";
constexpr char colorSchemeKey[] = "color-scheme";
constexpr uint darkColorScheme = 1;
/// The first frame waits for this answer, so that a dark desktop never sees a light window.
constexpr int portalTimeoutMs = 250;

bool isDarkScheme(QVariant value)
{
    // The portal wraps the answer to a read in a second variant.
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Other numbers, and values that are no number and so convert to 0, count as not dark.
    return value.toUInt() == darkColorScheme;
}

bool hasDarkPalette()
{
    const auto palette = QGuiApplication::palette();
    // A dark theme is known by a background darker than its text.
    return palette.window().color().lightness() < palette.windowText().color().lightness();
}

QIcon withUnreadDot(const QIcon& icon)
{
    QImage dot(unreadOverlaySize, unreadOverlaySize, QImage::Format_ARGB32);
    for (int y = 0; y < dot.height(); ++y) {
        for (int x = 0; x < dot.width(); ++x)
            dot.setPixel(x, y, unreadOverlayPixel(x, y));
    }

    QIcon marked;
    for (const int size : {32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        icon.paint(&painter, pixmap.rect());
        // The dot fills the lower right quarter: at 32 it is drawn in its own 16 pixels, at 64 it
        // is scaled to 32.
        painter.drawImage(QRect(size / 2, size / 2, size / 2, size / 2), dot);
        // Painting has to end before the icon takes the pixmap.
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

} // namespace

Freedesktop::Freedesktop()
{
    // Until the type is known by name, the connection fails without a word.
    qRegisterMetaType<QDBusVariant>();
    auto bus = QDBusConnection::sessionBus();
    // Subscribing before the read leaves no gap in which a change could go unnoticed.
    bus.connect(portalService, portalPath, portalSettings, "SettingChanged", this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    auto read = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, "Read");
    read << QString(appearanceGroup) << QString(colorSchemeKey);
    // Blocks the thread for at most the timeout. A missing portal or a late answer gives an
    // invalid reply, and the palette decides.
    const QDBusReply<QVariant> scheme = bus.call(read, QDBus::Block, portalTimeoutMs);
    if (scheme.isValid())
        prefersDark_ = isDarkScheme(scheme.value());
    else if (hasDarkPalette())
        prefersDark_ = true;
}

void Freedesktop::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The signal reports every setting of the portal, so others are dropped here.
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    prefersDark_ = isDarkScheme(value.variant());
    emit themeChanged();
}

void Freedesktop::setUnreadOverlay(QWindow& window, bool shown)
{
    // Starting from the application's icon, not the window's, keeps dots from piling up and lets
    // the plain icon return.
    const auto icon = QGuiApplication::windowIcon();
    window.setIcon(shown ? withUnreadDot(icon) : icon);
}

bool Freedesktop::isLeftButtonDown() const
{
    // Qt knows the buttons from the events it has received; the display server is not asked.
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

bool Freedesktop::isPlainLocalFile(const QString& path) const
{
    // Types match by their beginning, so nfs4 is refused as nfs is. Of the fuse. types, fuse.sshfs
    // is refused, while fuse.fuse-overlayfs passes because of the lookahead.
    static const QRegularExpression networkOrOptical(
        "^(nfs|cifs|smb|9p|ceph|afs|fuse\\.(?!.*overlay)|iso9660|udf)");
    static const QRegularExpression removable("^(/run)?/media/");
    const QFileInfo file(path);
    // isFile follows links, so a link to a regular file has to be refused separately.
    if (!file.isAbsolute() || path.startsWith("//") || file.isSymLink() || !file.isFile())
        return false;
    const QStorageInfo storage(path);
    return !QString(storage.fileSystemType()).contains(networkOrOptical) &&
           !storage.rootPath().contains(removable);
}

} // namespace jorvex::host
