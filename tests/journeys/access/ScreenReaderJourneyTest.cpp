#include "host/platform/Desktop.h"
#include "support/journey/Journey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>

namespace jorvex {
namespace {

constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";
constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr auto rootPath = "/org/a11y/atspi/accessible/root";
/// Far more than any screen shows, so that a tree that never ends fails rather than hangs.
constexpr int mostObjects = 20000;

/// Reads the window's accessible objects over the accessibility bus, as a screen reader does: each object's
/// properties all at once, then those of every interface that it names, then its children.
class ScreenReader : public Journey {
protected:
    ScreenReader()
    {
        host::guardAccessibility();
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        reader = QDBusConnection::connectToBus(address.value(), "screen reader");
    }

    ~ScreenReader() override { QDBusConnection::disconnectFromBus("screen reader"); }

    /// The names of every object in the tree, once each has been read whole.
    QStringList readEverything()
    {
        // The bridge comes up with the window, and registers the application with its first objects.
        EXPECT_EVENTUALLY(QDBusConnection("a11y").isConnected(), true);
        application = QDBusConnection("a11y").baseService();
        EXPECT_EVENTUALLY(
            ask(rootPath, propertiesInterface, "Get", {accessibleInterface, "ChildCount"}).type(),
            QDBusMessage::ReplyMessage);
        QStringList names;
        QSet<QString> seen;
        QStringList waiting{rootPath};
        while (!waiting.isEmpty() && seen.size() < mostObjects) {
            const auto path = waiting.takeLast();
            if (seen.contains(path))
                continue;
            seen.insert(path);
            // An object may go between its parent's answer and this question, as it may for any reader.
            if (gone(path))
                continue;
            const auto properties = allProperties(path, accessibleInterface);
            names.append(properties.value("Name").toString());
            for (const auto& interface : answer(path, "GetInterfaces").value<QStringList>())
                allProperties(path, interface);
            waiting += children(path);
        }
        EXPECT_LT(seen.size(), mostObjects);
        return names;
    }

    QDBusMessage ask(const QString& path, const QString& interface, const QString& method,
                     const QVariantList& arguments = {})
    {
        auto call = QDBusMessage::createMethodCall(application, path, interface, method);
        call.setArguments(arguments);
        const auto pending = reader.asyncCall(call);
        EXPECT_TRUE(waitUntil([&] { return pending.isFinished(); })) << method.toStdString();
        return pending.reply();
    }

    /// The one value of a method of the accessible interface.
    QVariant answer(const QString& path, const QString& method)
    {
        const auto reply = ask(path, accessibleInterface, method);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << (path + ' ' + method + ' ' + reply.errorMessage()).toStdString();
        return reply.arguments().value(0);
    }

    bool gone(const QString& path)
    {
        return ask(path, accessibleInterface, "GetRole").errorName() ==
               "org.freedesktop.DBus.Error.UnknownObject";
    }

    QVariantMap allProperties(const QString& path, const QString& interface)
    {
        const auto reply = ask(path, propertiesInterface, "GetAll", {interface});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << (path + ' ' + interface + ' ' + reply.errorMessage()).toStdString();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }

    QStringList children(const QString& path)
    {
        QStringList paths;
        const auto list = answer(path, "GetChildren").value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath child;
            list.beginStructure();
            list >> service >> child;
            list.endStructure();
            EXPECT_EQ(service, application);
            paths.append(child.path());
        }
        list.endArray();
        return paths;
    }

    QDBusConnection reader{QString()};
    QString application;
};

TEST_F(ScreenReader, ReadsEveryObjectOfTheMainScreensWhole)
{
    startClient();
    // Read the sign-in page once it stands, not the splash that gives way to it.
    item("Register Now");
    EXPECT_THAT(readEverything(), AllOf(Contains("Login"), Contains("Register Now")));

    Actor bob = server.as("bob");
    bob.chatWith("alice");
    signIn("alice");
    openChat("Bob");
    EXPECT_THAT(readEverything(), Contains("Bob"));

    // A request that names no interface asks for them all; one short of an argument is refused, not read.
    EXPECT_THAT(allProperties(rootPath, "").keys(), IsSupersetOf({"Name", "ChildCount", "ToolkitName"}));
    EXPECT_EQ(ask(rootPath, propertiesInterface, "Get", {accessibleInterface}).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(ask(rootPath, propertiesInterface, "Set", {accessibleInterface, "Name"}).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
}

} // namespace
} // namespace jorvex
