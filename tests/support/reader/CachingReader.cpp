#include "support/reader/CachingReader.h"

#include "support/Testing.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

namespace jorvex {
namespace {

constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";
constexpr auto objectEvents = "org.a11y.atspi.Event.Object";
/// The events as a reader's library names them to the registry.
const QStringList listenedTo{"object:property-change:accessible-name", "object:children-changed",
                             "object:state-changed", "focus:"};

/// The object that an event's `any_data` refers to, as a reference of a service and a path.
QString referredPath(const QVariant& data)
{
    const auto argument = data.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return {};
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return path.path();
}

/// The event's `any_data`, unwrapped from its variant.
QVariant anyData(const QDBusMessage& event)
{
    return event.arguments().value(3).value<QDBusVariant>().variant();
}

/// The bits of the states in the first word of a state set, by the names that events give them.
const QHash<QString, int> stateBits{{"checked", 4},   {"enabled", 8},    {"focusable", 11}, {"focused", 12},
                                    {"selected", 23}, {"sensitive", 24}, {"showing", 25},   {"visible", 30}};

} // namespace

CachingReader::CachingReader(QDBusConnection bus, QString application)
    : bus_(std::move(bus)), application_(std::move(application))
{
    listen(objectEvents, "PropertyChange", SLOT(propertyChanged(QDBusMessage)));
    listen(objectEvents, "ChildrenChanged", SLOT(childrenChanged(QDBusMessage)));
    listen(objectEvents, "StateChanged", SLOT(stateChanged(QDBusMessage)));
    listen("org.a11y.atspi.Event.Focus", "Focus", SLOT(focusChanged(QDBusMessage)));
    registerEvents("RegisterEvent");
    // The registry tells the bridge of each listener before it answers, and the bridge hears of it before it
    // answers a question asked afterwards: from then on it sends the events.
    ask("/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties", "Get",
        {accessibleInterface, "ChildCount"});
}

CachingReader::~CachingReader()
{
    registerEvents("DeregisterEvent");
}

void CachingReader::listen(const char* interface, const char* signal, const char* slot)
{
    if (!bus_.connect(application_, {}, interface, signal, this, slot))
        throw std::runtime_error("the reader cannot listen to the events");
}

void CachingReader::registerEvents(const char* method)
{
    // The registry lives on the accessibility bus, apart from the application, and answers at once.
    for (const auto& event : listenedTo) {
        auto call = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                   "org.a11y.atspi.Registry", method);
        call << event;
        bus_.call(call);
    }
}

// An object that has gone by the time it answers has nothing to say, and the reader keeps nothing of it: its
// path may name another object later.

QString CachingReader::name(const QString& path)
{
    // Events that come while the reader asks change what it keeps, so it looks again once it has the answer.
    if (!kept_.value(path).name) {
        const auto reply = ask(path, "org.freedesktop.DBus.Properties", "Get", {accessibleInterface, "Name"});
        if (isGone(reply))
            return {};
        kept_[path].name = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }
    return *kept_[path].name;
}

QStringList CachingReader::children(const QString& path)
{
    if (!kept_.value(path).children) {
        const auto read = readChildren(path);
        if (!read)
            return {};
        kept_[path].children = *read;
    }
    return *kept_[path].children;
}

quint32 CachingReader::states(const QString& path)
{
    if (!kept_.value(path).states) {
        const auto reply = ask(path, accessibleInterface, "GetState");
        if (isGone(reply))
            return 0;
        kept_[path].states = qdbus_cast<QList<quint32>>(reply.arguments().value(0)).value(0);
    }
    return *kept_[path].states;
}

void CachingReader::catchUp()
{
    ask("/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties", "Get",
        {accessibleInterface, "ChildCount"});
    // The bus's thread hands each event on to this one before it marks the answer as come.
    QCoreApplication::sendPostedEvents();
}

bool CachingReader::isGone(const QDBusMessage& reply)
{
    return reply.errorName() == u"org.freedesktop.DBus.Error.UnknownObject";
}

QList<ObjectReference> objectReferences(const QDBusArgument& list)
{
    QList<ObjectReference> references;
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath object;
        list.beginStructure();
        list >> service >> object;
        list.endStructure();
        references.append({service, object.path()});
    }
    list.endArray();
    return references;
}

std::optional<QStringList> CachingReader::readChildren(const QString& path) const
{
    QStringList paths;
    const auto reply = ask(path, accessibleInterface, "GetChildren");
    if (isGone(reply))
        return std::nullopt;
    for (const auto& child : objectReferences(reply.arguments().value(0).value<QDBusArgument>()))
        paths.append(child.path);
    return paths;
}

QDBusMessage CachingReader::ask(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& arguments) const
{
    // The application answers from this thread's event loop, which a blocking call would stop.
    auto call = QDBusMessage::createMethodCall(application_, path, interface, method);
    call.setArguments(arguments);
    const auto pending = bus_.asyncCall(call);
    if (!waitUntil([&] { return pending.isFinished(); }))
        throw std::runtime_error("the application does not answer the reader");
    return pending.reply();
}

void CachingReader::propertyChanged(const QDBusMessage& event)
{
    const auto property = event.arguments().value(0).toString();
    const auto data = anyData(event);
    told_.append(property + ' ' + event.path() + ' ' + data.toString());
    // The event carries the new name, and the reader keeps it; an event that carries none leaves it what it
    // was, for the reader heard of no name.
    if (property == u"accessible-name" && data.typeId() == QMetaType::QString)
        kept_[event.path()].name = data.toString();
}

void CachingReader::childrenChanged(const QDBusMessage& event)
{
    const auto change = event.arguments().value(0).toString();
    const auto index = event.arguments().value(1).toInt();
    const auto child = referredPath(anyData(event));
    told_.append("children " + change + ' ' + event.path() + ' ' + child + ' ' + QString::number(index));
    auto& kept = kept_[event.path()];
    if (!kept.children)
        return;
    // The child goes in where the event says, or out wherever it is kept.
    if (change == u"add")
        kept.children->insert(std::clamp(index, 0, int(kept.children->size())), child);
    else if (change == u"remove")
        kept.children->removeOne(child);
}

void CachingReader::stateChanged(const QDBusMessage& event)
{
    const auto state = event.arguments().value(0).toString();
    const bool on = event.arguments().value(1).toInt() != 0;
    told_.append("state " + state + ' ' + QString::number(on) + ' ' + event.path());
    auto& kept = kept_[event.path()];
    const auto bit = stateBits.value(state, -1);
    if (kept.states && bit >= 0)
        kept.states = on ? *kept.states | 1u << bit : *kept.states & ~(1u << bit);
}

void CachingReader::focusChanged(const QDBusMessage& event)
{
    told_.append("focus " + event.path());
    focused_ = event.path();
    ++focusEvents_;
}

} // namespace jorvex
