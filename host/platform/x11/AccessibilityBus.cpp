#include "host/platform/x11/AccessibilityBus.h"

#include "host/platform/MaskedFieldAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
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
/// The property of a view of the application's whose children are those that show, and which tells of each
/// as it comes into view and leaves it.
constexpr auto childrenFollowViewProperty = "accessibleChildrenFollowView";
/// The role by which readers know a field whose text is hidden, and do not echo what is typed into it.
constexpr uint passwordTextRole = 40;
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

/// Whether the object that the bridge serves at that path is a field that hides its text, or can. Qt 6.4's
/// bridge tells of every editable text as plain text, whether it hides what is typed or not. Such a field is
/// a password field for all of its life, as a reader keeps the role that it was first told.
bool isPasswordField(const QString& path)
{
    bool isNumber = false;
    const auto id = path.section('/', -1).toUInt(&isNumber);
    auto* object = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    return object && object->isValid() && dynamic_cast<MaskedFieldAccessible*>(object);
}

/// Where the bridge serves the object.
QString pathOf(QAccessibleInterface& object)
{
    return object.role() == QAccessible::Application
               ? QString(rootPath)
               : QString(objectsPath) + '/' + QString::number(QAccessible::uniqueId(&object));
}

/// A reference to an object of this application, as events carry it.
QDBusArgument reference(const QDBusConnection& connection, const QString& path)
{
    QDBusArgument reference;
    reference.beginStructure();
    reference << connection.baseService() << QDBusObjectPath(path);
    reference.endStructure();
    return reference;
}

/// Sends an object event of the kind and detail about the object at the path, as the bridge sends them.
bool sendObjectEvent(const QString& path, const char* member, const QString& kind, int detail,
                     const QVariant& data)
{
    auto connection = QDBusConnection(bridgeConnection);
    if (!connection.isConnected())
        return false;
    auto signal = QDBusMessage::createSignal(path, "org.a11y.atspi.Event.Object", member);
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
           << QVariant::fromValue(reference(connection, rootPath));
    return connection.send(signal);
}

/// Tells readers the object's new name. Qt 6.4's bridge sends a reference to the object where the event
/// carries the name, and a reader that keeps names, as readers in everyday use do, then goes on saying the
/// old one: a row of a list that is taken up again for another message is read as the message it held.
bool announceName(QAccessibleEvent& event)
{
    auto* object = event.accessibleInterface();
    return object && object->isValid() &&
           sendObjectEvent(pathOf(*object), "PropertyChange", "accessible-name", 0,
                           object->text(QAccessible::Name));
}

/// Whether the item's parent, as readers are told of it, is a view of the application's whose children are
/// those that show: the nearest item above that is in the tree, which an item with accessible properties
/// that are not left out is.
bool isChildOfViewOfWhatShows(const QObject* object)
{
    const auto* item = qobject_cast<const QQuickItem*>(object);
    for (const auto* above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (above->property(childrenFollowViewProperty).toBool())
            return true;
        for (const auto* child : above->children()) {
            if (child->inherits("QQuickAccessibleAttached") && !child->property("ignored").toBool())
                return false;
        }
    }
    return false;
}

/// Tells readers of a child that joined its parent, where it did. Qt 6.4's bridge gives the parent's count
/// of children for the place, so that a reader that keeps the children puts a row that came in at the top
/// below all the others. The toolkit tells of every item as it is made, also of one that its parent does not
/// hold among its children, such as a row made beyond the edge of a list: that is told of when it joins. A
/// view whose children are those that show tells of each as it comes into view, by its place, and the
/// toolkit's word on the items made in it is left to the view.
bool announceChild(QAccessibleEvent& event)
{
    const auto connection = QDBusConnection(bridgeConnection);
    if (!connection.isConnected())
        return false;
    auto* child = event.accessibleInterface();
    if (!child || !child->isValid())
        return true;
    const bool byPlace = event.child() >= 0;
    if (!byPlace && isChildOfViewOfWhatShows(child->object()))
        return true;
    auto* parent = byPlace ? QAccessible::queryAccessibleInterface(event.object()) : child->parent();
    const auto index = byPlace ? event.child() : parent ? parent->indexOfChild(child) : -1;
    if (parent && index >= 0)
        sendObjectEvent(pathOf(*parent), "ChildrenChanged", "add", index,
                        QVariant::fromValue(reference(connection, pathOf(*child))));
    return true;
}

/// Stands before the bridge for the events that it tells wrongly, and hands it the others.
void announce(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged && announceName(*event))
        return;
    if (event->type() == QAccessible::ObjectCreated && announceChild(*event))
        return;
    // With no handler installed, the toolkit hands the event to the bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&announce);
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
    if (message.interface() == accessibleInterface &&
        QStringList{"GetRole", "GetRoleName", "GetLocalizedRoleName"}.contains(message.member()) &&
        message.arguments().isEmpty() && isPasswordField(message.path())) {
        connection.send(message.member() == u"GetRole"
                            ? message.createReply(QVariant::fromValue(passwordTextRole))
                            : message.createReply(QStringLiteral("password text")));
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
    QAccessible::installUpdateHandler(&announce);
    guardSoon();
}

} // namespace jorvex::host
