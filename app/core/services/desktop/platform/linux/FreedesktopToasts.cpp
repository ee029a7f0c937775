/*
 * Sends toasts to the desktop's notification server and ties the server's handles to the
 * application's ids and payloads. Showing and cancelling pass through one queue, while the
 * server's signals arrive at any time and find their toast by its handle. A click emits the
 * payload, and a closing drops the entry unless the toast merely expired. When the server leaves
 * the bus, the handles and what was learnt of its abilities are forgotten.
 */
#include "core/services/desktop/platform/linux/FreedesktopToasts.h"

#include "core/services/desktop/platform/linux/SessionBus.h"
#include "core/utils/Log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QGuiApplication>

namespace jorvex {
namespace {

constexpr BusService notifications{"org.freedesktop.Notifications", "/org/freedesktop/Notifications"};
// Under the notification protocol, the action with this key stands for a click on the toast
// itself.
constexpr auto clickAction = "default";
constexpr int serverDefaultTimeout = -1;
constexpr int iconSize = 64;
/// Some servers keep toasts for ever without a word.
constexpr qsizetype mostRemembered = 512;

QVariantMap hints()
{
    QVariantMap hints{{"suppress-sound", true}, {"desktop-entry", QGuiApplication::desktopFileName()}};
    const auto icon =
        QGuiApplication::windowIcon().pixmap(iconSize).toImage().convertToFormat(QImage::Format_RGBA8888);
    if (icon.isNull())
        return hints;
    constexpr bool hasAlpha = true;
    constexpr int bitsPerSample = 8;
    constexpr int channels = 4;
    QDBusArgument image;
    // The hint's structure fixes this order: width, height, bytes per row, alpha, bits per sample,
    // channels, pixels. A row of a 64 pixel wide icon takes 64 * 4 = 256 bytes.
    image.beginStructure();
    image << icon.width() << icon.height() << int(icon.bytesPerLine()) << hasAlpha << bitsPerSample
          << channels << QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes());
    image.endStructure();
    hints["image-data"] = QVariant::fromValue(image);
    return hints;
}

} // namespace

FreedesktopToasts::FreedesktopToasts() : server_(notifications.name, QDBusConnection::sessionBus())
{
    auto bus = QDBusConnection::sessionBus();
    bus.connect(notifications.name, notifications.path, notifications.name, "ActionInvoked", this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(notifications.name, notifications.path, notifications.name, "NotificationClosed", this,
                SLOT(onClosed(uint, uint)));
    // The next server numbers its toasts anew.
    connect(&server_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        shown_.clear();
        readsMarkup_.reset();
    });
}

Task<> FreedesktopToasts::show(Toast toast)
{
    const auto turn = co_await requests_.enter();
    // Asked once per server. A failed call stores nothing, so the next toast asks again, and
    // meanwhile the body is escaped as if the server read markup.
    if (!readsMarkup_) {
        const auto reply = co_await notifications.call("GetCapabilities");
        if (reply.type() == QDBusMessage::ReplyMessage)
            readsMarkup_ = reply.arguments().value(0).toStringList().contains("body-markup");
    }
    // The body is what a peer wrote, and markup could hold links and pictures.
    const auto body = readsMarkup_.value_or(true) ? toast.body.toHtmlEscaped() : toast.body;
    // A toast already listed under this id gives its handle, which makes the server replace it; 0
    // asks for a new one. The old entry is gone from the list even if the call then fails.
    const QVariantList arguments{toast.applicationName,
                                 take(toast.id),
                                 QString(),
                                 toast.title,
                                 body,
                                 QStringList{clickAction, toast.applicationName},
                                 hints(),
                                 serverDefaultTimeout};
    const auto reply = co_await notifications.call("Notify", arguments);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        logLine("DesktopNotification") << "Failed to show notification:" << reply.errorMessage();
        co_return;
    }
    shown_.append({toast.id, reply.arguments().value(0).toUInt(), toast.payload});
    // New toasts are appended, so the oldest is dropped, and a click on it then finds nothing.
    if (shown_.size() > mostRemembered)
        shown_.removeFirst();
}

Task<> FreedesktopToasts::cancel(int id)
{
    const auto turn = co_await requests_.enter();
    // A toast that is not listed has handle 0 and causes no call.
    if (const uint handle = take(id))
        co_await notifications.call("CloseNotification", {handle});
}

void FreedesktopToasts::onActionInvoked(uint handle, const QString& action)
{
    // The server may also report toasts of other programs, so an unknown handle is ignored. The
    // payload is copied for the signal, because a slot that changes the list could destroy the
    // entry while its text is in use.
    const auto toast = std::ranges::find(shown_, handle, &Shown::handle);
    if (toast != shown_.end() && action == clickAction)
        emit clicked(QString(toast->payload));
}

void FreedesktopToasts::onClosed(uint handle, uint reason)
{
    // An expired toast may live on in the desktop's list, where it can still be clicked.
    constexpr uint expired = 1;
    if (reason != expired)
        shown_.removeIf([&](const Shown& toast) { return toast.handle == handle; });
}

uint FreedesktopToasts::take(int id)
{
    const auto toast = std::ranges::find(shown_, id, &Shown::id);
    return toast == shown_.end() ? 0 : shown_.takeAt(toast - shown_.begin()).handle;
}

} // namespace jorvex
