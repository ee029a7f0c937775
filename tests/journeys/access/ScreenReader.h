#pragma once

#include "core/i18n/AppLocalizations.h"
#include "host/platform/Desktop.h"
#include "journeys/access/ChineseScript.h"
#include "journeys/access/ShownTexts.h"
#include "support/journey/Journey.h"
#include "support/reader/CachingReader.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QRegularExpression>

namespace jorvex {

inline constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";
inline constexpr auto propertiesInterface = "org.freedesktop.DBus.Properties";
inline constexpr auto rootPath = "/org/a11y/atspi/accessible/root";
/// Far more than any screen shows, so that a tree that never ends fails rather than hangs.
inline constexpr int mostObjects = 20000;
// Bits of the first word of an object's state set.
inline constexpr quint32 checkedState = 1u << 4;
inline constexpr quint32 editableState = 1u << 7;
inline constexpr quint32 enabledState = 1u << 8;
inline constexpr quint32 focusedState = 1u << 12;
inline constexpr quint32 sensitiveState = 1u << 24;
inline constexpr quint32 showingState = 1u << 25;

/// Where the bridge serves the item's accessible object on the bus.
inline QString pathOf(QQuickItem& item)
{
    auto* face = QAccessible::queryAccessibleInterface(&item);
    return face ? "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(face)) : QString();
}

/// What a screen reader says of one object, and the named object it sits in, to tell where a fault is.
struct Spoken {
    QString name;
    QString role;
    QString within;
    quint32 states = 0;
    /// Where the object and the one above it are on the bus.
    QString path;
    QString parent;

    bool isShowing() const { return (states & showingState) != 0; }
    /// Whether it acts when it is pressed, chosen or typed into.
    bool acts() const
    {
        static const QSet<QString> roles{"push button", "toggle button",   "check box",  "radio button",
                                         "menu item",   "check menu item", "link",       "combo box",
                                         "page tab",    "slider",          "spin button"};
        return roles.contains(role) || (states & editableState) != 0;
    }
};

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

    ~ScreenReader() override
    {
        // It stops listening on the reader's connection, which goes next.
        kept.reset();
        QDBusConnection::disconnectFromBus("screen reader");
    }

    /// Reads the window as it is now, and from then on keeps what it is told in `kept`, as readers in
    /// everyday use do.
    void listen()
    {
        // One reader at a time: the one that goes stops listening to the events that they share.
        kept.reset();
        readTree();
        kept = std::make_unique<CachingReader>(reader, application);
    }

    /// The control that has the keyboard, once the reader that listens has been told of it, and the name that
    /// it keeps for it.
    std::pair<QQuickItem*, QString> toldFocus()
    {
        auto* focused = window().activeFocusItem();
        EXPECT_NE(focused, nullptr);
        if (!focused)
            return {nullptr, {}};
        EXPECT_EVENTUALLY(kept->focusedPath(), pathOf(*focused)) << "the reader is told nothing of the focus";
        return {focused, kept->name(kept->focusedPath())};
    }

    /// That, where the reader must also keep it as focused and showing.
    std::pair<QQuickItem*, QString> toldFocusShowing()
    {
        const auto told = toldFocus();
        if (told.first)
            EXPECT_EQ(kept->states(kept->focusedPath()) & (focusedState | showingState),
                      focusedState | showingState)
                << "the reader takes " << told.second.toStdString() << " for hidden or unfocused";
        return told;
    }

    /// The names of the objects that the reader that listens was told took the focus after its `mark`th
    /// event, in the order it was told of them, once it has heard all that the application sent until now.
    QStringList focusesToldSince(qsizetype mark)
    {
        kept->catchUp();
        QStringList names;
        for (const auto& event : kept->told().mid(mark))
            if (event.startsWith("focus "))
                names.append(kept->name(event.section(' ', 1)));
        return names;
    }

    /// The names of every object in the tree, once each has been read whole and asked what a reader asks of
    /// each of its interfaces.
    QStringList readEverything()
    {
        QStringList names;
        for (const auto& object : readTree(AskEverything::yes))
            names.append(object.name);
        return names;
    }

    /// The controls that show and act but say nothing a listener could go by.
    QStringList unnamedControls()
    {
        QStringList unnamed;
        for (const auto& object : readTree())
            if (object.isShowing() && object.acts() && object.name.trimmed().isEmpty())
                unnamed.append(object.role + " in " + object.within);
        return unnamed;
    }

    /// The objects in the tree that do not show, which a reader would offer all the same.
    QStringList hiddenObjects()
    {
        QStringList hidden;
        for (const auto& object : readTree())
            if (!object.isShowing())
                hidden.append(object.role + " \"" + object.name + "\" in " + object.within);
        return hidden;
    }

    /// The names of every object in the tree, whether or not it shows.
    QStringList allNames()
    {
        QStringList names;
        for (const auto& object : readTree())
            names.append(object.name);
        return names;
    }

    /// The names of the controls that show and act.
    QStringList controlNames()
    {
        QStringList names;
        for (const auto& object : readTree())
            if (object.isShowing() && object.acts())
                names.append(object.name);
        return names;
    }

    enum class AskEverything : bool { no, yes };

    /// Every object in the tree, once each has been read whole.
    QList<Spoken> readTree(AskEverything askEverything = AskEverything::no)
    {
        // The bridge comes up with the window, and registers the application with its first objects.
        EXPECT_EVENTUALLY(QDBusConnection("a11y").isConnected(), true);
        application = QDBusConnection("a11y").baseService();
        EXPECT_EVENTUALLY(
            ask(rootPath, propertiesInterface, "Get", {accessibleInterface, "ChildCount"}).type(),
            QDBusMessage::ReplyMessage);
        QList<Spoken> objects;
        QSet<QString> seen;
        QList<std::tuple<QString, QString, QString>> waiting{{rootPath, QString(), QString()}};
        while (!waiting.isEmpty() && seen.size() < mostObjects) {
            const auto [path, within, parent] = waiting.takeLast();
            if (seen.contains(path))
                continue;
            seen.insert(path);
            // An object may go between its parent's answer and any question of its own, as it may for any
            // reader (the start-up page goes while the sign-in page comes): then it is read as gone.
            auto read = readObject(path, askEverything);
            if (!read)
                continue;
            auto& [object, children] = *read;
            object.within = within;
            object.parent = parent;
            const auto inner = object.name.isEmpty() ? within : object.name;
            for (const auto& child : children)
                waiting.append({child, inner, path});
            objects.append(object);
        }
        EXPECT_LT(seen.size(), mostObjects);
        return objects;
    }

    /// One object read whole, with the paths of its children; none when it went before all was answered.
    std::optional<std::pair<Spoken, QStringList>> readObject(const QString& path, AskEverything askEverything)
    {
        const auto properties = askOf(path, propertiesInterface, "GetAll", {accessibleInterface});
        const auto role = askOf(path, accessibleInterface, "GetRoleName");
        const auto states = askOf(path, accessibleInterface, "GetState");
        const auto interfaces = askOf(path, accessibleInterface, "GetInterfaces");
        if (!properties || !role || !states || !interfaces)
            return std::nullopt;
        Spoken object{.name =
                          qdbus_cast<QVariantMap>(properties->arguments().value(0)).value("Name").toString(),
                      .role = role->arguments().value(0).toString(),
                      .states = qdbus_cast<QList<quint32>>(states->arguments().value(0)).value(0),
                      .path = path};
        for (const auto& interface : interfaces->arguments().value(0).value<QStringList>()) {
            if (!askOf(path, propertiesInterface, "GetAll", {interface}))
                return std::nullopt;
            if (askEverything == AskEverything::yes)
                askAsAReaderDoes(path, interface);
        }
        const auto children = askOf(path, accessibleInterface, "GetChildren");
        if (!children)
            return std::nullopt;
        QStringList paths;
        for (const auto& child : objectReferences(children->arguments().value(0).value<QDBusArgument>())) {
            EXPECT_EQ(child.service, application);
            paths.append(child.path);
        }
        return std::pair{object, paths};
    }

    /// The answer to a question of an object, which must come; none when the object has gone, as it may at
    /// any moment.
    std::optional<QDBusMessage> askOf(const QString& path, const QString& interface, const QString& method,
                                      const QVariantList& arguments = {})
    {
        auto reply = ask(path, interface, method, arguments);
        if (isGoneAnswer(reply))
            return std::nullopt;
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << (path + ' ' + interface + '.' + method + ' ' + reply.errorMessage()).toStdString();
        return reply;
    }

    static bool isGoneAnswer(const QDBusMessage& reply)
    {
        return reply.errorName() == "org.freedesktop.DBus.Error.UnknownObject";
    }

    /// The questions that a reader asks of an interface, with sound arguments and with arguments beyond any
    /// end: each gets an answer, an error or a refusal, and never takes the program down or goes unanswered.
    void askAsAReaderDoes(const QString& path, const QString& interface)
    {
        static const QMap<QString, QList<std::pair<QString, QVariantList>>> questions{
            {accessibleInterface,
             {{"GetChildAtIndex", {0}},
              {"GetChildAtIndex", {-1}},
              {"GetChildAtIndex", {1 << 30}},
              {"GetIndexInParent", {}},
              {"GetRelationSet", {}},
              {"GetAttributes", {}},
              {"GetApplication", {}}}},
            {"org.a11y.atspi.Action",
             {{"GetActions", {}},
              {"GetName", {0}},
              {"GetName", {-1}},
              {"GetDescription", {1 << 30}},
              {"GetKeyBinding", {0}},
              {"GetLocalizedName", {-1}}}},
            {"org.a11y.atspi.Component",
             {{"GetExtents", {0u}},
              {"GetExtents", {7u}},
              {"GetPosition", {1u}},
              {"GetSize", {}},
              {"GetLayer", {}},
              {"GetAlpha", {}},
              {"Contains", {5, 5, 0u}},
              {"GetAccessibleAtPoint", {-100000, 100000, 1u}}}},
            {"org.a11y.atspi.Text",
             {{"GetText", {0, -1}},
              {"GetText", {50, 2}},
              {"GetText", {-7, 1 << 30}},
              {"GetTextAtOffset", {0, 0u}},
              {"GetTextAtOffset", {-3, 4u}},
              {"GetTextAtOffset", {1 << 30, 9u}},
              {"GetTextBeforeOffset", {0, 1u}},
              {"GetTextAfterOffset", {1 << 30, 2u}},
              {"GetCharacterAtOffset", {-1}},
              {"GetCharacterAtOffset", {1 << 30}},
              {"GetAttributes", {-1}},
              {"GetAttributeRun", {1 << 30, true}},
              {"GetDefaultAttributes", {}},
              {"GetCharacterExtents", {1 << 30, 0u}},
              {"GetRangeExtents", {5, -5, 0u}},
              {"GetOffsetAtPoint", {-1, -1, 0u}},
              {"GetNSelections", {}},
              {"GetSelection", {-1}},
              {"GetSelection", {1 << 30}}}},
            {"org.a11y.atspi.Selection",
             {{"GetSelectedChild", {-1}}, {"GetSelectedChild", {1 << 30}}, {"IsChildSelected", {-1}}}},
            {"org.a11y.atspi.Table",
             {{"GetAccessibleAt", {-1, -1}},
              {"GetAccessibleAt", {1 << 30, 0}},
              {"GetRowDescription", {-1}},
              {"GetColumnHeader", {1 << 30}}}},
        };
        for (const auto& [method, arguments] : questions.value(interface)) {
            const auto reply = ask(path, interface, method, arguments);
            EXPECT_NE(reply.type(), QDBusMessage::InvalidMessage)
                << (path + ' ' + interface + '.' + method + " went unanswered").toStdString();
        }
    }

    /// The paths of every object in the tree, without reading them.
    QStringList paths()
    {
        readTree();
        QStringList found;
        QStringList waiting{rootPath};
        while (!waiting.isEmpty() && found.size() < mostObjects) {
            const auto path = waiting.takeLast();
            if (found.contains(path))
                continue;
            const auto children = askOf(path, accessibleInterface, "GetChildren");
            if (!children)
                continue;
            found.append(path);
            for (const auto& child : objectReferences(children->arguments().value(0).value<QDBusArgument>()))
                waiting.append(child.path);
        }
        return found;
    }

    quint32 states(const QString& path)
    {
        const auto reply = ask(path, accessibleInterface, "GetState");
        const auto words = qdbus_cast<QList<quint32>>(reply.arguments().value(0));
        return words.value(0);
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

    bool gone(const QString& path) { return isGoneAnswer(ask(path, accessibleInterface, "GetRole")); }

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
        for (const auto& child : objectReferences(answer(path, "GetChildren").value<QDBusArgument>())) {
            EXPECT_EQ(child.service, application);
            paths.append(child.path);
        }
        return paths;
    }

    /// Checks that the screen now showing names every control that acts, and names it again in both forms of
    /// Chinese: a name that stays the same as in English was never translated, unless it is the user's own
    /// data, and a name in Traditional Chinese that holds a Simplified character (or the reverse) was taken
    /// from the other column.
    /// A menu is worded as it opens, and nobody can change the language while it is open: `reopen` closes
    /// and opens it again in the new language.
    void expectEveryControlNamed(const char* screen, const std::function<void()>& reopen = {})
    {
        EXPECT_THAT(unnamedControls(), IsEmpty()) << screen;
        const auto english = controlNames();
        for (const auto language : {AppLanguage::zhCN, AppLanguage::zhTW}) {
            // The texts follow the language in the same turn of the event loop, and the reader asks for them
            // anew.
            setLanguage(language);
            if (reopen)
                reopen();
            QStringList untranslated;
            QStringList otherScript;
            for (const auto& name : controlNames()) {
                if (english.contains(name) && !isData(name))
                    untranslated.append(name);
                if (!isData(name) && !inScriptOf(name, language))
                    otherScript.append(name);
            }
            EXPECT_THAT(untranslated, IsEmpty()) << screen << " in " << languageCode(language).toStdString();
            EXPECT_THAT(otherScript, IsEmpty()) << screen << " in " << languageCode(language).toStdString();
        }
        setLanguage(AppLanguage::en);
        if (reopen)
            reopen();
    }

    /// Names that come from the server's records or the user's typing, which no language changes.
    static bool isData(const QString& name)
    {
        static const QRegularExpression data(
            R"(^((Alice|Bob|Carol)(（我）)?|Hikers|From Bob|Three hills|收款码|@\w+|[\d\s.,:¥%+-]*)$)");
        return data.match(name).hasMatch();
    }

    QDBusConnection reader{QString()};
    QString application;
    /// The reader that keeps what it is told, from `listen` on.
    std::unique_ptr<CachingReader> kept;
};

} // namespace jorvex
