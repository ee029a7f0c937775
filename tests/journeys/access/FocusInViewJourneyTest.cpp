#include "journeys/moments/MomentsJourney.h"

#include <QAccessible>

namespace jorvex {
namespace {

/// Far more stops than any pane here has, so that a focus chain that never ends fails.
constexpr int mostTabs = 120;

/// The items of that name in the tree under the item, made by a repeater or not.
QList<QQuickItem*> itemsNamed(QQuickItem& under, const QString& name)
{
    QList<QQuickItem*> found;
    for (auto* child : under.childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found.append(itemsNamed(*child, name));
    }
    return found;
}

/// Alice with bob for a friend, driven from the keyboard through panes that hold more than they show.
class FocusInViewJourney : public MomentsJourney {
protected:
    /// What a screen reader says of the item that has the keyboard focus.
    QString focused() const
    {
        auto* item = window().activeFocusItem();
        auto* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return face ? face->text(QAccessible::Name) : QString();
    }

    /// Whether the control that has the focus lies inside the named item.
    bool focusIn(const QString& within) const
    {
        auto* control = window().activeFocusItem();
        const auto* holder = find(within);
        return control && holder && holder->isAncestorOf(control);
    }

    /// Expects the control that has the focus to show where the user sees it: inside the window and every
    /// view that clips it, with its ring, and among the objects that a screen reader is told of in each
    /// scrolling view that holds it.
    void expectFocusInView() const
    {
        auto* control = window().activeFocusItem();
        ASSERT_NE(control, nullptr);
        const auto name = focused().toStdString();
        const auto place = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        EXPECT_TRUE(QRectF(0, 0, window().width(), window().height()).contains(place))
            << name << " lies beyond the window's edge";
        EXPECT_TRUE(control->property("visualFocus").toBool()) << name << " shows no ring";
        for (auto* view = control->parentItem(); view; view = view->parentItem()) {
            if (!view->clip())
                continue;
            EXPECT_TRUE(view->mapRectToScene(view->boundingRect()).contains(place))
                << name << " is clipped away by " << view->objectName().toStdString();
            if (!view->inherits("QQuickFlickable"))
                continue;
            auto* tree = QAccessible::queryAccessibleInterface(view);
            bool told = false;
            for (auto* face = QAccessible::queryAccessibleInterface(control); tree && face && !told;
                 face = face->parent())
                told = tree->indexOfChild(face) >= 0;
            EXPECT_TRUE(told) << name << " is not among what a screen reader is told of its view";
        }
    }

    /// Bob's posts, newest first, in alice's feed, which is open.
    QStringList openFeedOfPosts(int count)
    {
        QStringList posts;
        for (int number = 1; number <= count; ++number)
            posts.prepend(post("bob", QString("Post %1").arg(number), 1));
        signIn("alice");
        click("Moments");
        item("moment-" + posts.first());
        return posts;
    }

    /// Presses Tab until it has reached that many posts' Likes, each checked where it shows, and tells the
    /// posts in the order reached.
    QStringList likesReachedByTab(qsizetype count)
    {
        QStringList reached;
        for (int tab = 0; tab < mostTabs && reached.size() < count; ++tab) {
            press(Qt::Key_Tab);
            auto* control = window().activeFocusItem();
            if (!control || control->objectName() != "momentLike")
                continue;
            expectFocusInView();
            for (auto* tile = control->parentItem(); tile; tile = tile->parentItem()) {
                if (tile->objectName().startsWith("moment-")) {
                    reached.append(tile->objectName().mid(7));
                    break;
                }
            }
        }
        return reached;
    }

    /// Presses the key until the focus is inside the named item, then on while it stays there, and tells
    /// the names it showed on the way, each where the user sees it.
    QStringList walk(const QString& within, bool backwards = false) const
    {
        const auto tab = [&] { press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier); };
        for (int press = 0; press < mostTabs && !focusIn(within); ++press)
            tab();
        QStringList passed;
        for (int press = 0; press < mostTabs && focusIn(within); ++press) {
            passed.append(focused());
            expectFocusInView();
            tab();
        }
        return passed;
    }
};

TEST_F(FocusInViewJourney, TheSettingsBringInEachControlThatTabReachesBelowTheFoldAndBack)
{
    signIn("alice");
    press(Qt::Key_Comma, Qt::ControlModifier);
    for (int tab = 0; tab < mostTabs && focused() != "Settings"; ++tab)
        press(Qt::Key_Tab);
    press(Qt::Key_Space);
    item("settingsList");
    ASSERT_THAT(texts("settingsList"), Not(Contains("Logout"))) << "the fixture has Logout below the fold";

    const auto down = walk("settingsList");
    EXPECT_EQ(down.value(down.indexOf("Switch Account") + 1), "Logout");
    // Back up, the pane brings in what lay above, the same stops in the reverse order.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    auto up = walk("settingsList", true);
    std::ranges::reverse(up);
    EXPECT_EQ(up, down);
    for (int tab = 0; tab < mostTabs && focused() != "Logout"; ++tab)
        press(Qt::Key_Tab);
    screenshots("settings-logout-focused");
}

TEST_F(FocusInViewJourney, TheMomentsFeedBringsInEachPostThatTabReachesBeyondTheWindowsEdge)
{
    const auto posts = openFeedOfPosts(12);
    // The tiles in the margin are made once the feed stands still.
    ASSERT_TRUE(whileTimeFlies([&] {
        return std::ranges::any_of(
            itemsNamed(item("momentsFeed"), "momentLike"), [&](const QQuickItem* like) {
                return like->isVisible() && like->mapToScene({}).y() > window().height();
            });
    })) << "the fixture has a Like below the window's edge, in a tile that waits there";

    // Each post's Like is reached in the feed's order, newest first, and each where the user sees it.
    EXPECT_EQ(likesReachedByTab(posts.size()), posts);
    screenshots("moments-last-like-focused");
}

TEST_F(FocusInViewJourney, AFeedScrolledWithoutTheKeyboardKeepsItsDrawingOrderAndTabStillWalksItsPostsInOrder)
{
    const auto posts = openFeedOfPosts(40);
    auto& content = *item("momentsFeed").property("contentItem").value<QQuickItem*>();
    const auto postsShown = [&] {
        QStringList names;
        for (const auto* tile : content.childItems())
            names.append(tile->objectName());
        return names;
    };
    const auto madeBefore = content.childItems();
    const auto shownBefore = postsShown();
    // Down a third of the view at a time, as frames of a scroll go, past a page or two of posts.
    auto& feed = item("momentsFeed");
    for (int step = 0; step < 12; ++step) {
        const auto end = feed.property("contentHeight").toReal() - feed.height();
        feed.setProperty("contentY", std::min(end, feed.property("contentY").toReal() + feed.height() / 3));
        settle();
    }
    ASSERT_NE(postsShown(), shownBefore) << "the fixture hands tiles on to later posts";

    // Handing a tile on changes nothing that is drawn: the tiles keep the order they were drawn in, where
    // restacking them in every frame of a scroll made the renderer take the feed's drawing apart each time.
    QList<QQuickItem*> stillThere;
    for (auto* tile : content.childItems()) {
        if (madeBefore.contains(tile))
            stillThere.append(tile);
    }
    QList<QQuickItem*> expected;
    for (auto* tile : madeBefore) {
        if (stillThere.contains(tile))
            expected.append(tile);
    }
    EXPECT_EQ(stillThere, expected) << "the tiles were restacked as the feed scrolled";

    // Tab still takes the tiles in the feed's order: from the top, where what stands above the posts brings
    // the feed back, each post's Like in turn, as the tiles are handed back.
    EXPECT_EQ(likesReachedByTab(8), posts.mid(0, 8));
}

TEST_F(FocusInViewJourney, ATileHandedAnotherPostWhileItHoldsTheFocusLetsItGoSoThatNoKeyActsOnThatPost)
{
    const auto posts = openFeedOfPosts(40);
    ASSERT_EQ(likesReachedByTab(1), posts.mid(0, 1));
    auto* tile = window().activeFocusItem()->parentItem();
    while (tile && !tile->objectName().startsWith("moment-"))
        tile = tile->parentItem();
    ASSERT_NE(tile, nullptr);

    // The wheel takes the feed on until the tile that holds the focus shows a later post.
    auto& feed = item("momentsFeed");
    for (int step = 0; step < 40 && tile->objectName() == "moment-" + posts.first(); ++step) {
        const auto end = feed.property("contentHeight").toReal() - feed.height();
        feed.setProperty("contentY", std::min(end, feed.property("contentY").toReal() + feed.height() / 3));
        settle();
    }
    ASSERT_NE(tile->objectName(), "moment-" + posts.first()) << "the fixture hands the focused tile on";
    const auto* focusedNow = window().activeFocusItem();
    EXPECT_FALSE(focusedNow && tile->isAncestorOf(focusedNow))
        << "the focus stayed on " << tile->objectName().toStdString() << ", which the user never reached";

    // Space likes nothing: the post that the tile shows now is not liked behind the user's back.
    const auto shown = tile->objectName().mid(7);
    press(Qt::Key_Space);
    EXPECT_FALSE(shows("momentLikeBurst")) << "a heart burst for a post that the keyboard never reached";
    EXPECT_TRUE(stored(shown).likes.isEmpty());
    // And Tab goes on to something that shows.
    press(Qt::Key_Tab);
    expectFocusInView();
}

TEST_F(FocusInViewJourney, AtTheOldestLoadedMessageShiftTabGoesOnWhenTheOlderPageNeverComes)
{
    auto bob = server.as("bob");
    const auto chat = bob.chatWith("alice");
    // The newest page is the last 30; the oldest message loaded is Text 16.
    for (int number = 1; number <= 45; ++number)
        bob.sendText(chat, QString("Text %1").arg(number));
    signIn("alice");
    openChat("Bob");
    item("messageList > Text 45");
    server.faults().hold("GET /message/list", devserver::Faults::always);

    click("composerInput");
    for (int tab = 0; tab < mostTabs && focused() != "Text 16"; ++tab)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), "Text 16");
    ASSERT_TRUE(whileTimeFlies([&] { return server.faults().heldCount() > 0; }))
        << "the older page is asked for on the way";
    // The page never comes, and the key goes on out of the list after a short wait, not one for the server.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(whileTimeFlies([&] { return !focusIn("messageList"); }, 100ms, 15s))
        << "Shift+Tab is swallowed at the oldest message loaded";
    EXPECT_GT(server.faults().heldCount(), 0) << "the page is still on its way";

    // Back at it, the key goes on at once, as at the oldest message of all, while no page has come.
    const auto backToTheOldest = [&] {
        click("composerInput");
        for (int tab = 0; tab < mostTabs && focused() != "Text 16"; ++tab)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), "Text 16");
    };
    backToTheOldest();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(focusIn("messageList")) << "Shift+Tab waits again for the page that did not come";

    // Once the page comes after all, its messages are reached in turn.
    server.faults().clear();
    server.faults().release();
    ASSERT_TRUE(whileTimeFlies([&] { return server.faults().heldCount() == 0; }));
    backToTheOldest();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EVENTUALLY(focused(), "Text 15");
}

} // namespace
} // namespace jorvex
