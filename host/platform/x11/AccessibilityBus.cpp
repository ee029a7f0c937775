#include "host/platform/x11/AccessibilityBus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QXmlStreamReader>

namespace jorvex::host {
namespace {

/// The name under which Qt's bridge opens its connection, and where it serves every accessible object.
constexpr auto bridgeConnection = "a11y";
constexpr auto objectsPath = "/org/a11y/atspi/accessible";
constexpr auto rootPath = "/org/a11y/atspi/accessible/root";
constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties";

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

void guardAccessibilityBus()
{
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    guardSoon();
}

} // namespace jorvex::host
