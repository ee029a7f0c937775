/*
 * Plays the desktop's side of the session bus for the tests: it owns the names of the notification
 * server and the tray watcher and records what is sent to them. Incoming calls arrive in
 * handleMessage, which fills item_ and notifications; questions and clicks go the other way, most
 * of them through call to the service named in item_. The tray methods therefore need an item to
 * have registered first. Tool tip, icon and menu are asked for afresh on each call, since only the
 * item's name is kept.
 */
#include "journeys/desktop/DesktopPanel.h"

#include "support/Testing.h"

#include <QDBusArgument>
#include <QDBusPendingCall>

namespace jorvex {
namespace {

constexpr auto server = "org.freedesktop.Notifications";
constexpr auto itemPath = "/StatusNotifierItem";
constexpr auto itemInterface = "org.kde.StatusNotifierItem";
constexpr auto menuInterface = "com.canonical.dbusmenu";

} // namespace

DesktopPanel::DesktopPanel() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "panel"))
{
    // SubPath brings calls for paths below the root to handleMessage as well. It is registered
    // before the names are taken, so that a caller who sees a name also finds an object behind it.
    bus_.registerVirtualObject("/", this, QDBusConnection::SubPath);
    EXPECT_TRUE(bus_.registerService(server));
    EXPECT_TRUE(bus_.registerService("org.kde.StatusNotifierWatcher"));
}

DesktopPanel::~DesktopPanel()
{
    bus_.unregisterService(server);
    bus_.unregisterService("org.kde.StatusNotifierWatcher");
    // Qt keeps the connection under its name, so destroying bus_ alone would leave it open.
    QDBusConnection::disconnectFromBus(bus_.name());
}

QString DesktopPanel::toolTip() const
{
    const auto tip = itemProperty("ToolTip").value<QDBusArgument>();
    EXPECT_EQ(tip.currentSignature(), "(sa(iiay)ss)");
    tip.beginStructure();
    // The fields are read in order: these two calls step over the icon's name and its pixmaps, and
    // the third below reads the title.
    tip.asVariant();
    tip.asVariant();
    return tip.asVariant().toString();
}

int DesktopPanel::iconSizes() const
{
    const auto pixmaps = itemProperty("IconPixmap").value<QDBusArgument>();
    EXPECT_EQ(pixmaps.currentSignature(), "a(iiay)");
    int count = 0;
    // asVariant is called for its side effect: it takes one element and moves on, without which
    // atEnd would stay false.
    for (pixmaps.beginArray(); !pixmaps.atEnd(); pixmaps.asVariant())
        ++count;
    return count;
}

QStringList DesktopPanel::menu() const
{
    return menuItems().values();
}

void DesktopPanel::clickIcon() const
{
    call(itemPath, itemInterface, "Activate", {0, 0});
}

void DesktopPanel::choose(const QString& label) const
{
    // The label is looked up by value; among equal labels the lowest id is taken. The wrapped 0
    // and the 0u give the last two arguments the D-Bus types variant and unsigned.
    call(menuPath(), menuInterface, "Event",
         {menuItems().key(label), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
}

void DesktopPanel::clickNotification(uint handle) const
{
    bus_.send(QDBusMessage::createSignal("/org/freedesktop/Notifications", server, "ActionInvoked")
              << handle << "default");
}

bool DesktopPanel::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const auto arguments = message.arguments();
    auto reply = message.createReply();
    if (message.member() == "RegisterStatusNotifierItem") {
        item_ = arguments.at(0).toString();
    } else if (message.member() == "GetCapabilities") {
        reply << QStringList{"actions", "body-markup"};
    } else if (message.member() == "Notify" && message.signature() == "susssasa{sv}i") {
        // A notification that replaces another keeps its number and overwrites the entry; zero
        // asks for a new one. The first gets 1, an update sent with 1 stays 1, and the next new
        // one gets 2.
        const uint handle = arguments.at(1).toUInt() ?: ++lastHandle_;
        notifications[handle] = {arguments.at(3).toString(), arguments.at(4).toString(),
                                 qdbus_cast<QVariantMap>(arguments.at(6))};
        reply << handle;
    } else if (message.member() == "CloseNotification") {
        notifications.remove(arguments.at(0).toUInt());
    } else {
        return false;
    }
    return connection.send(reply);
}

QVariantList DesktopPanel::call(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& arguments) const
{
    auto message = QDBusMessage::createMethodCall(item_, path, interface, method);
    message.setArguments(arguments);
    const auto pending = bus_.asyncCall(message);
    // A missing answer and an error answer both end in an exception naming the method, so callers
    // read the arguments without a check of their own.
    if (!waitUntil([&] { return pending.isFinished(); }) || pending.isError())
        throw std::runtime_error((method + ": " + pending.error().message()).toStdString());
    return pending.reply().arguments();
}

QVariant DesktopPanel::itemProperty(const QString& name) const
{
    const auto all = call(itemPath, "org.freedesktop.DBus.Properties", "GetAll", {itemInterface});
    return qdbus_cast<QVariantMap>(all.at(0)).value(name);
}

QString DesktopPanel::menuPath() const
{
    return itemProperty("Menu").value<QDBusObjectPath>().path();
}

QMap<int, QString> DesktopPanel::menuItems() const
{
    // Asks from the root (0), to any depth (-1), for all properties (empty list). The answer is a
    // revision followed by the layout, hence at(1).
    const auto root =
        call(menuPath(), menuInterface, "GetLayout", {0, -1, QStringList()}).at(1).value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    QVariantList children;
    root.beginStructure();
    root >> id >> properties >> children;

    QMap<int, QString> items;
    for (const auto& child : children) {
        const auto node = child.value<QDBusArgument>();
        // Only the root's direct children are read, and a submenu's own entries are left alone.
        // The map sorts by id, so menu() lists the labels in that order.
        node.beginStructure();
        node >> id >> properties;
        items[id] = properties.value("label", "-").toString();
    }
    return items;
}

} // namespace jorvex
