#include "journeys/access/ScreenReader.h"
#include "tools/devserver/model/Contacts.h"

#include <QAccessible>

namespace jorvex {
namespace {

/// Bob's texts "K1" to "K150", the oldest first, in a conversation of five pages, and a reader that keeps
/// what it is told.
class KeptNames : public ScreenReader {
protected:
    KeptNames()
    {
        for (int number = 1; number <= 150; ++number) {
            texts.append(QString("K%1").arg(number));
            bob.sendText(bob.chatWith("alice"), texts.last());
        }
    }

    /// The control that has the keyboard, when it lies in the message list.
    QQuickItem* focusInList() const
    {
        auto* control = window().activeFocusItem();
        const auto* list = find("messageList");
        return control && list && list->isAncestorOf(control) ? control : nullptr;
    }

    Actor bob = server.as("bob");
    QStringList texts;
};

TEST_F(KeptNames, AReaderThatKeepsWhatItIsToldHearsTheMessageThatHasTheFocusAtEveryTab)
{
    signIn("alice");
    openChat("Bob");
    auto& list = item("messageList");
    item("messageList > " + texts.last());
    listen();
    const auto listPath = pathOf(list);
    // Read once, as a reader reads a list that it comes to; from then on only the events change it.
    kept->children(listPath);

    // Each press moves the focus to one message, and the reader says what the ring is on, from what it keeps.
    // The list that holds it has the rows in view, as the reader keeps them.
    QQuickItem* previous = nullptr;
    const auto step = [&](bool backwards) -> std::optional<QString> {
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // An older page may have to come first.
        EXPECT_EVENTUALLY(window().activeFocusItem(), Ne(previous));
        previous = window().activeFocusItem();
        EXPECT_EVENTUALLY(kept->focusedPath(), pathOf(*previous)) << "no focus event came";
        auto* control = focusInList();
        if (!control)
            return std::nullopt;
        const auto shown = control->property("text").toString();
        const auto heard = kept->name(kept->focusedPath());
        EXPECT_EQ(heard, shown) << "the ring is on " << shown.toStdString() << ", the reader says "
                                << heard.toStdString();
        EXPECT_EQ(kept->states(kept->focusedPath()) & (focusedState | showingState),
                  focusedState | showingState)
            << "the reader keeps " << shown.toStdString() << " unfocused or out of sight";
        const auto children = this->children(listPath);
        settle();
        EXPECT_EQ(kept->children(listPath), children)
            << "with the ring on " << shown.toStdString() << " in " << listPath.toStdString();
        return heard;
    };

    click("composerInput");
    previous = window().activeFocusItem();
    QStringList up;
    for (int tab = 0; tab < 2 * texts.size() && (up.isEmpty() || focusInList()); ++tab) {
        if (const auto heard = step(true))
            up.prepend(*heard);
    }
    EXPECT_EQ(up, texts);

    // And down again, from the oldest to the newest.
    QStringList down;
    for (int tab = 0; tab < 2 * texts.size() && (down.isEmpty() || focusInList()); ++tab) {
        if (const auto heard = step(false))
            down.append(*heard);
    }
    EXPECT_EQ(down, texts);
    if (HasFailure())
        std::cerr << "Last told: " << kept->told().mid(kept->told().size() - 30).join('\n').toStdString()
                  << '\n';
}

TEST_F(KeptNames, EveryListThatHandsItsRowsOnIsReadAsItShowsWhereverItIsScrolled)
{
    // Sixty friends who each wrote, for an inbox and a contact book longer than the view, and a feed of forty
    // posts.
    auto& contacts = server.backend().state<devserver::Contacts>();
    for (int number = 1; number <= 60; ++number) {
        const auto& mate = server.addUser(QString("mate%1").arg(number, 2, 10, QChar('0')));
        contacts.befriend(server.userId("alice"), mate.uuid);
        const Actor writer = server.as(mate.username);
        writer.sendText(writer.chatWith("alice"), QString("Hello from %1").arg(number));
    }
    contacts.befriend(server.userId("alice"), server.userId("bob"));
    // Bob's conversation on top again.
    bob.sendText(bob.chatWith("alice"), "K151");
    for (int number = 1; number <= 40; ++number)
        bob.post("/moment/publish", {{"content", QString("Walk %1").arg(number)},
                                     {"content_type", 1},
                                     {"media_urls", QJsonArray()},
                                     {"visibility", 2}});
    signIn("alice");
    listen();

    // Where each list is, what shows once it is there, and which way it scrolls from where it opens.
    const struct {
        const char* list;
        std::function<void()> open;
        QString shows;
        qreal way;
    } lists[] = {
        {"inbox", [] {}, "inbox > Mate60", 1},
        {"contacts", [&] { click("rail > Contacts"); }, "contacts > Mate01", 1},
        {"momentsFeed", [&] { router().push("/discover/square"); }, "momentsFeed > Walk 40", 1},
        {"messageList",
         [&] {
             click("rail > Messages");
             openChat("Bob");
         },
         "messageList > K151", -1},
    };
    for (const auto& [name, open, shows, way] : lists) {
        SCOPED_TRACE(name);
        open();
        item(shows);
        auto& list = item(name);
        const auto listPath = pathOf(list);
        kept->children(listPath);
        // Half a view at a time, as far as it goes, and back; at each stop the reader keeps the rows that
        // show and reads each by what it shows. The first stop where it does not is enough to tell.
        const auto walk = [&](qreal direction) {
            int moves = 0;
            for (; moves < 60; ++moves) {
                const auto before = list.property("contentY").toReal();
                list.setProperty("contentY", before + direction * list.height() / 2);
                settle();
                const auto stop = QString("%1 after %2 moves").arg(name).arg(moves).toStdString();
                EXPECT_EVENTUALLY(kept->children(listPath), children(listPath)) << stop;
                QStringList wrong;
                for (const auto& child : kept->children(listPath)) {
                    const auto shown = allProperties(child, accessibleInterface).value("Name").toString();
                    if (kept->name(child) != shown)
                        wrong.append(kept->name(child) + " for " + shown);
                }
                EXPECT_THAT(wrong, IsEmpty()) << stop;
                // And in the order in which they show, from the top down and, at one height, from the left,
                // whatever order the list made or took up its rows in. The places are read one by one, and
                // the list may change meanwhile, as the feed's does when a page of posts comes and its footer
                // hides, to leave at the next frame: they count once the list was the same after them.
                QList<std::pair<int, int>> places;
                const auto readPlaces = [&] {
                    const auto read = kept->children(listPath);
                    places.clear();
                    for (const auto& child : read) {
                        const auto box = ask(child, "org.a11y.atspi.Component", "GetExtents", {0u})
                                             .arguments()
                                             .value(0)
                                             .value<QDBusArgument>();
                        int x = 0, y = 0, width = 0, height = 0;
                        box.beginStructure();
                        box >> x >> y >> width >> height;
                        box.endStructure();
                        places.append({y, x});
                    }
                    return read == children(listPath) && read == kept->children(listPath);
                };
                EXPECT_EVENTUALLY(readPlaces(), true) << stop;
                EXPECT_TRUE(std::ranges::is_sorted(places)) << stop;
                if (!wrong.isEmpty() || kept->children(listPath) != children(listPath) ||
                    !std::ranges::is_sorted(places))
                    return false;
                if (list.property("contentY").toReal() == before)
                    break;
            }
            EXPECT_GT(moves, 2) << name << " is longer than its view";
            return true;
        };
        if (walk(way))
            walk(-way);
        router().navigator()->popToRoot();
    }
}

} // namespace
} // namespace jorvex
