#include "host/platform/x11/AccessibilityBus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QQuickItem>
#include <QXmlStreamReader>

namespace jorvex::host {
namespace {

/// The name under which Qt's bridge opens its connection, and where it serves every accessible object.
constexpr auto bridgeConnection = "a11y";
constexpr auto objectsPath = "/org/a11y/atspi/accessible";
constexpr auto rootPath = "/org/a11y/atspi/accessible/root";
constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";
// Bits of the first word of a state set.
constexpr uint enabledState = 1u << 8;
constexpr uint sensitiveState = 1u << 24;

/// The interfaces and names of the properties that an object's introspection gives, for one interface or,
/// given none, for all of them.
QList<std::pair<QString, QString>> propertiesOf(const QString& introspection, const QString& interface)
{
    QList<std::pair<QString, QString>> found;
    QXmlStreamReader reader("<node>" + introspection + "</node>");
    QString current;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.attributes().value("name").toString();
        if (reader.name() == u"interface")
            current = name;
        else if (reader.name() == u"property" && (interface.isEmpty() || current == interface))
            found.append({current, name});
    }
    return found;
}

void putGuardBeforeBridge()
{
    auto connection = QDBusConnection(bridgeConnection);
    if (!connection.isConnected())
        return;
    auto* registered = connection.objectRegisteredAt(rootPath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge || qobject_cast<AccessibilityBusGuard*>(registered))
        return;
    connection.unregisterObject(objectsPath, QDBusConnection::UnregisterTree);
    auto* guard = new AccessibilityBusGuard(*bridge);
    if (!connection.registerVirtualObject(objectsPath, guard, QDBusConnection::SubPath)) {
        qWarning().noquote() << "[Accessibility] Could not guard the bridge; it serves requests unchecked";
        delete guard;
        connection.registerVirtualObject(objectsPath, bridge, QDBusConnection::SubPath);
    }
}

/// Whether the object that the bridge serves at that path is disabled: the toolkit's items tell their state
/// without it, and an item is disabled too when one that holds it is.
bool isDisabled(const QString& path)
{
    bool isNumber = false;
    const auto id = path.section('/', -1).toUInt(&isNumber);
    auto* object = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    if (!object || !object->isValid())
        return false;
    const auto* item = qobject_cast<const QQuickItem*>(object->object());
    return object->state().disabled || (item && !item->isEnabled());
}

/// The bridge registers its objects only after it has announced that accessibility is on.
void guardSoon()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &putGuardBeforeBridge, Qt::QueuedConnection);
}

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            guardSoon();
    }
};

} // namespace

AccessibilityBusGuard::AccessibilityBusGuard(QDBusVirtualObject& bridge)
    : QDBusVirtualObject(&bridge), bridge_(&bridge)
{
}

QString AccessibilityBusGuard::introspect(const QString& path) const
{
    return bridge_ ? bridge_->introspect(path) : QString();
}

bool AccessibilityBusGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (!bridge_)
        return false;
    if (message.interface() == accessibleInterface && message.member() == u"GetState" && !askingBridge_) {
        connection.send(stateReply(message, connection));
        return true;
    }
    if (message.interface() != propertiesInterface)
        return bridge_->handleMessage(message, connection);

    const auto member = message.member();
    const QString expected = member == u"Get"      ? "ss"
                             : member == u"Set"    ? "ssv"
                             : member == u"GetAll" ? "s"
                                                   : "";
    if (expected.isEmpty())
        return false;
    if (message.signature() != expected) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                 member + " takes arguments of the signature " + expected));
        return true;
    }
    if (member != u"GetAll")
        return bridge_->handleMessage(message, connection);
    connection.send(message.createReply(allProperties(message, connection)));
    return true;
}

QVariantMap AccessibilityBusGuard::allProperties(const QDBusMessage& message,
                                                 const QDBusConnection& connection) const
{
    // Each property is asked of the bridge as a single request that never leaves the process.
    QVariantMap properties;
    const auto wanted = message.arguments().constFirst().toString();
    for (const auto& [interface, name] : propertiesOf(bridge_->introspect(message.path()), wanted)) {
        auto get = QDBusMessage::createMethodCall(connection.baseService(), message.path(),
                                                  propertiesInterface, "Get");
        get << interface << name;
        const auto reply = connection.call(get);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            properties.insert(name, reply.arguments().constFirst().value<QDBusVariant>().variant());
    }
    return properties;
}

QDBusMessage AccessibilityBusGuard::stateReply(const QDBusMessage& message, const QDBusConnection& connection)
{
    // The bridge answers a request from within the process at once, through this guard.
    auto get = QDBusMessage::createMethodCall(connection.baseService(), message.path(), accessibleInterface,
                                              "GetState");
    askingBridge_ = true;
    const auto reply = connection.call(get);
    askingBridge_ = false;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return message.createErrorReply(reply.errorName(), reply.errorMessage());
    auto words = qdbus_cast<QList<uint>>(reply.arguments().constFirst());
    if (!words.isEmpty() && isDisabled(message.path()))
        words[0] &= ~(enabledState | sensitiveState);
    return message.createReply(QVariant::fromValue(words));
}

void guardAccessibilityBus()
{
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    guardSoon();
}

} // namespace jorvex::host
