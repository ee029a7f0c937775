#include "host/platform/Desktop.h"
#include "journeys/access/ShownTexts.h"
#include "support/journey/Journey.h"
#include "support/journey/RegisteredAddress.h"
#include "tools/devserver/model/Contacts.h"

#include <QAccessible>

namespace jorvex {
namespace {

/// The controls that act, which a screen reader reads as one, parts and all.
bool acts(const QAccessibleInterface& face)
{
    static const QSet<QAccessible::Role> acting{
        QAccessible::Button,  QAccessible::CheckBox,   QAccessible::RadioButton,   QAccessible::MenuItem,
        QAccessible::Link,    QAccessible::ComboBox,   QAccessible::PageTab,       QAccessible::Slider,
        QAccessible::SpinBox, QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    return acting.contains(face.role());
}

/// The controls of the window that show and act but say nothing a listener could go by, as the accessibility
/// bridge would serve them to a screen reader.
QStringList unnamedControls(QAccessibleInterface* face, const QString& within = {})
{
    QStringList found;
    if (!face || !face->isValid())
        return found;
    const auto state = face->state();
    if (state.invisible || state.offscreen)
        return found;
    const auto name = face->text(QAccessible::Name);
    const bool editable = state.editable && face->role() == QAccessible::EditableText;
    if ((acts(*face) || editable) && name.trimmed().isEmpty())
        found.append(
            QString("%1 %2 in %3")
                .arg(face->object()->metaObject()->className(), face->object()->objectName(), within));
    const auto inner = name.isEmpty() ? within : name;
    for (int child = 0; child < face->childCount(); ++child)
        found += unnamedControls(face->child(child), inner);
    return found;
}

/// The objects that the window serves to a screen reader although they do not show, as they would be served:
/// hidden, or taking no room, as what a hidden view holds is placed at the window's corner.
QStringList hiddenObjects(QAccessibleInterface* face, const QString& within = {})
{
    QStringList found;
    if (!face || !face->isValid())
        return found;
    const auto name = face->text(QAccessible::Name);
    const auto place = face->rect();
    if (face->state().invisible || place.isEmpty())
        found.append(QString("%1 \"%2\" at %3,%4 %5x%6 in %7")
                         .arg(face->object()->metaObject()->className(), name)
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height())
                         .arg(within));
    const auto inner = name.isEmpty() ? within : name;
    for (int child = 0; child < face->childCount(); ++child)
        found += hiddenObjects(face->child(child), inner);
    return found;
}

/// The objects under the list that a screen reader is offered although they do not show: hidden, or wholly
/// outside the list, which clips what it holds.
QStringList outOfSight(QAccessibleInterface* list)
{
    QStringList found;
    QList<QAccessibleInterface*> waiting{list};
    while (!waiting.isEmpty()) {
        auto* face = waiting.takeLast();
        for (int child = 0; child < face->childCount(); ++child) {
            auto* inner = face->child(child);
            if (!inner || !inner->isValid())
                continue;
            const auto place = inner->rect();
            if (inner->state().invisible || (!place.isEmpty() && !place.intersects(list->rect())))
                found.append(
                    QString("%1 \"%2\" at %3,%4")
                        .arg(inner->object()->metaObject()->className(), inner->text(QAccessible::Name))
                        .arg(place.x())
                        .arg(place.y()));
            waiting.append(inner);
        }
    }
    return found;
}

/// The objects that the window serves to a screen reader and that a sighted user does not see, for they lie
/// wholly outside the window or outside an item above them that clips what it holds, such as a list; and how
/// many objects it serves in all. A control that shows in part is read whole, as it is pressed whole.
struct Unseen {
    QStringList objects;
    int served = 0;

    QString count() const { return QString("%1 of %2").arg(objects.size()).arg(served); }
};

void findUnseen(QAccessibleInterface* face, Unseen& unseen, bool inShownControl = false)
{
    if (!face || !face->isValid())
        return;
    ++unseen.served;
    auto* item = qobject_cast<QQuickItem*>(face->object());
    if (auto* window = item ? item->window() : nullptr; window && !inShownControl) {
        const auto served = face->rect();
        const QRectF place(window->mapFromGlobal(served.topLeft()), served.size());
        QRectF sight(0, 0, window->width(), window->height());
        for (const auto* above = item->parentItem(); above; above = above->parentItem()) {
            if (above->clip())
                sight &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        }
        if (!place.isEmpty() && !place.intersects(sight))
            unseen.objects.append(QString("%1 \"%2\" at %3,%4")
                                      .arg(item->metaObject()->className(), face->text(QAccessible::Name))
                                      .arg(place.x())
                                      .arg(place.y()));
        else
            inShownControl = acts(*face);
    }
    for (int child = 0; child < face->childCount(); ++child)
        findUnseen(face->child(child), unseen, inShownControl);
}

Unseen unseenObjects(QQuickWindow& window)
{
    Unseen unseen;
    findUnseen(QAccessible::queryAccessibleInterface(&window), unseen);
    return unseen;
}

/// The objects that the window serves to a screen reader, found from the window down as a reader finds them.
void reachable(QAccessibleInterface* face, QSet<QObject*>& found)
{
    if (!face || !face->isValid() || found.contains(face->object()))
        return;
    found.insert(face->object());
    for (int child = 0; child < face->childCount(); ++child)
        reachable(face->child(child), found);
}

/// The texts that the window shows and that a screen reader cannot read: each one that a sighted user reads
/// and that is not in the tree under its words.
QStringList unreadTexts(QQuickWindow& window)
{
    QSet<QObject*> served;
    reachable(QAccessible::queryAccessibleInterface(&window), served);
    QStringList unread;
    // A text is read as itself, or as the name of the control that it belongs to, such as a field's hint.
    const auto readAs = [&](QQuickItem* item, const QString& words) {
        if (served.contains(item)) {
            const auto* face = QAccessible::queryAccessibleInterface(item);
            return face && !face->text(QAccessible::Name).trimmed().isEmpty();
        }
        for (auto* control = item->parentItem(); control; control = control->parentItem()) {
            if (served.contains(control)) {
                const auto* face = QAccessible::queryAccessibleInterface(control);
                return face && (face->text(QAccessible::Name).contains(words) ||
                                face->text(QAccessible::Description).contains(words));
            }
        }
        return false;
    };
    forEachShownText(*window.contentItem(), [&](QQuickItem& item, const QString& words) {
        if (!readAs(&item, words))
            unread.append(words + " (" + item.metaObject()->className() + ")");
    });
    return unread;
}

/// Every address that the features registered, opened as the every-page journey opens it, and read through
/// the toolkit's accessibility interfaces, which the bridge serves to screen readers: quicker than the bus,
/// so that every page can be read in one test.
class EveryPageSpeaks : public Journey {
protected:
    EveryPageSpeaks() { host::guardAccessibility(); }

    QString addressOf(const QString& pattern) const { return registeredAddress(pattern, chatId); }

    Actor bob = server.as("bob");
    QString chatId = bob.chatWith("alice");
};

TEST_F(EveryPageSpeaks, EveryControlOfEveryAddressIsNamedAndEveryTextRead)
{
    signIn("alice");
    // The pages open over a conversation, as a meeting opens from its group's: what it shows goes out of
    // sight under them, and out of the tree.
    openChat("Bob");
    send("Just about");
    item("status-sent");
    accepted(bob.post("/message/read",
                      {{"chat_id", chatId}, {"msg_seq", server.chat(chatId).messages.back().seq}}));
    item("status-read");
    for (const auto& pattern : router().patterns()) {
        if (pattern == "/" || pattern == "/login")
            continue;
        const auto address = addressOf(pattern);
        SCOPED_TRACE(address.toStdString());
        auto& navigator = *router().navigator();
        navigator.push(router().pageFor(address), address);
        settle();
        finishAnimations();
        EXPECT_THAT(unnamedControls(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
        EXPECT_THAT(hiddenObjects(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
        EXPECT_THAT(unseenObjects(window()).objects, IsEmpty());
        EXPECT_THAT(unreadTexts(window()), IsEmpty());
        navigator.popToRoot();
        settle();
    }
}

TEST_F(EveryPageSpeaks, EveryFieldOfTheSignedOutPagesAndThePasswordDialogIsNamedWhereItShows)
{
    // The field that hides its text is told by the name of its caption, and over the whole of its box.
    const auto expectPasswordField = [&](const QString& field, const QString& name) {
        auto& shown = item(field);
        const auto* face = QAccessible::queryAccessibleInterface(&shown);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->text(QAccessible::Name), name) << field.toStdString();
        const auto box = shown.mapRectToScene(QRectF(0, 0, shown.width(), shown.height())).toAlignedRect();
        const auto text = [](const QRect& rect) {
            return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        };
        EXPECT_EQ(text(face->rect()), text(QRect(window().mapToGlobal(box.topLeft()), box.size())))
            << field.toStdString();
    };
    const auto expectEveryFieldNamed = [&](const char* screen) {
        settle();
        finishAnimations();
        EXPECT_THAT(unnamedControls(QAccessible::queryAccessibleInterface(&window())), IsEmpty()) << screen;
    };

    startClient();
    item("Register Now");
    expectEveryFieldNamed("sign-in page");
    expectPasswordField("password", "Password");
    // The other signed-out pages, which the every-page journey, signed in, does not reach.
    auto& navigator = *router().navigator();
    for (const auto* address : {"/register", "/forgot-password"}) {
        navigator.push(router().pageFor(address), address);
        expectEveryFieldNamed(address);
        navigator.popToRoot();
    }

    signIn("alice");
    router().push("/settings/security");
    click("passwordRow");
    item("repeatedPassword");
    expectEveryFieldNamed("the password dialog");
    expectPasswordField("newPassword", "New Password");
    expectPasswordField("repeatedPassword", "Confirm New Password");
}

TEST_F(EveryPageSpeaks, EveryControlOfEveryPanelIsNamedAndEveryTextRead)
{
    signIn("alice");
    auto& selection = desktopSelectionProvider();
    for (const auto type : router().panelTypes()) {
        const QStringList targets = type == DesktopPanelType::settingsAccount
                                        ? QStringList{"wallet", "membership", "qr", "share", "settings"}
                                        : QStringList{chatId};
        for (const auto& target : targets) {
            SCOPED_TRACE(QString("panel %1 %2").arg(int(type)).arg(target).toStdString());
            selection.setPanel({type, target, "Bob"});
            settle();
            finishAnimations();
            EXPECT_THAT(unnamedControls(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
            EXPECT_THAT(hiddenObjects(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
            EXPECT_THAT(unseenObjects(window()).objects, IsEmpty());
            EXPECT_THAT(unreadTexts(window()), IsEmpty());
            selection.setPanel({});
            settle();
        }
    }
}

TEST_F(EveryPageSpeaks, APinPadUnderAnotherPageLeavesTheTree)
{
    signIn("alice");
    auto& navigator = *router().navigator();
    navigator.push(router().pageFor("/wallet/set-password"), "/wallet/set-password");
    settle();
    item("pinKey1");
    // A page over the pad hides it, keys and all.
    navigator.push(router().pageFor("/wallet/transactions"), "/wallet/transactions");
    settle();
    EXPECT_THAT(hiddenObjects(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
}

TEST_F(EveryPageSpeaks, AConversationLongerThanItsViewServesOnlyTheMessagesThatShow)
{
    QStringList texts;
    for (int number = 1; number <= 40; ++number) {
        texts.append(QString("Text %1").arg(number));
        bob.sendText(chatId, texts.last());
    }
    signIn("alice");
    openChat("Bob");
    item("messageList > " + texts.last());
    auto& messages = item("messageList");
    // At the newest, then far enough up that the rows below wait beyond the edge and some are handed on.
    for (const auto distance : {0, -1500, -1500}) {
        SCOPED_TRACE(distance);
        messages.setProperty("contentY", messages.property("contentY").toReal() + distance);
        settle();
        EXPECT_THAT(outOfSight(QAccessible::queryAccessibleInterface(&messages)), IsEmpty());
        EXPECT_THAT(hiddenObjects(QAccessible::queryAccessibleInterface(&window())), IsEmpty());
        EXPECT_THAT(unreadTexts(window()), IsEmpty()) << "what shows is read";
    }
}

TEST_F(EveryPageSpeaks, TheCreditsAreReadWithoutTheirMarkup)
{
    signIn("alice");
    router().navigator()->push(router().pageFor("/settings/credits"), "/settings/credits");
    auto& document = item("creditsDocument");
    QSet<QObject*> served;
    reachable(QAccessible::queryAccessibleInterface(&window()), served);
    ASSERT_TRUE(served.contains(&document));
    const auto read = QAccessible::queryAccessibleInterface(&document)->text(QAccessible::Name);
    EXPECT_THAT(read.toStdString(), HasSubstr("The message tones and ringtones are synthesized"));
    EXPECT_THAT(read.toStdString(), Not(HasSubstr("<")));
}

/// Every scrolling view of the window, to its end.
void scrollToEnds(QQuickItem& item)
{
    if (item.inherits("QQuickFlickable") && item.isVisible()) {
        const auto originY = item.property("originY").toReal();
        const auto end = originY + item.property("contentHeight").toReal() - item.height();
        item.setProperty("contentY", std::max(originY, end));
    }
    for (auto* child : item.childItems())
        scrollToEnds(*child);
}

TEST_F(EveryPageSpeaks, AListLongerThanItsViewServesWhatShowsAndWhatScrollsIn)
{
    auto& contacts = server.backend().state<devserver::Contacts>();
    QStringList members;
    for (int number = 1; number <= 40; ++number) {
        const auto& mate = server.addUser(QString("mate%1").arg(number, 2, 10, QChar('0')));
        contacts.befriend(server.userId("alice"), mate.uuid);
        members.append(mate.username);
    }
    const auto group = server.as("alice").createGroup("Hikers", members);
    contacts.befriend(server.userId("alice"), server.userId("bob"));
    QString moment;
    for (int number = 1; number <= 20; ++number) {
        const auto posted = bob.post("/moment/publish", {{"content", QString("Walk %1").arg(number)},
                                                         {"content_type", 1},
                                                         {"media_urls", QJsonArray()},
                                                         {"visibility", 2}});
        moment = QString::number(posted.data()["id"].toInteger());
    }
    for (int number = 1; number <= 30; ++number)
        accepted(
            bob.post("/moment/" + moment + "/comment", {{"content", QString("Comment %1").arg(number)}}));
    signIn("alice");
    auto& navigator = *router().navigator();
    // Each page, where it is found (the contacts on the rail), and what shows once it is open.
    const QList<std::tuple<QString, QString, QString>> pages{
        {"contacts", "", "contacts > Mate01"},
        {"broadcast picker", "/contacts/broadcast", "broadcastRecipients > Mate01"},
        {"FAQ", "/settings/help", "helpCenterPage"},
        {"group info", "/group/" + group + "/profile", "seeAllMembers"},
        {"notifications", "/settings/notifications", "notificationSettingsPage"},
        {"settings", "/settings/list", "settingsList"},
        {"Moments", "/discover/square", "momentsFeed > Walk 20"},
        {"a moment's detail", "/moment/" + moment, "momentComments > Comment 1"},
    };
    for (const auto& [page, address, shows] : pages) {
        SCOPED_TRACE(page.toStdString());
        if (address.isEmpty())
            click("rail > Contacts");
        else
            navigator.push(router().pageFor(address), address);
        item(shows);
        // As it opens, then at the end of every list, where what was beyond the edge has scrolled in.
        for (const auto* where : {"at the top", "at the end"}) {
            const auto unseen = unseenObjects(window());
            RecordProperty((page + " unseen " + where).toStdString(), unseen.count().toStdString());
            EXPECT_THAT(unseen.objects, IsEmpty()) << where << ": " << unseen.count().toStdString();
            EXPECT_THAT(hiddenObjects(QAccessible::queryAccessibleInterface(&window())), IsEmpty()) << where;
            EXPECT_THAT(unreadTexts(window()), IsEmpty()) << where << ": what shows is read";
            scrollToEnds(*window().contentItem());
            settle();
            finishAnimations();
        }
        navigator.popToRoot();
        click("rail > Messages");
        settle();
    }
}

} // namespace
} // namespace jorvex
