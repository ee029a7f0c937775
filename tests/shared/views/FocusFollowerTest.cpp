/*
 * Tabs forwards and then backwards through scrolling views nested in one another, and checks that
 * every stop comes in order and lies in view. SetUp builds the QML tree inside the client's own
 * window and then loads its inner column. The test reads the window's active focus item through
 * focused() and focusShows() after each key.
 */
#include "support/journey/Journey.h"

#include <QQmlComponent>

namespace jorvex {
namespace {

/// A column that scrolls, holding buttons, a shorter column that scrolls on its own, whose last buttons lie
/// far below its edge, and a strip that scrolls sideways.
constexpr auto panes = R"(
import QtQuick
import Jorvex.Views

ScrollColumn {
    width: 300
    height: 200
    z: 1000

    component Stop: Pressable { width: 280; height: 60 }

    Stop { text: "Outer 1" }
    Stop { text: "Outer 2" }
    // Made after the column around it, as what a page loads later is.
    Loader {
        objectName: "later"
        width: parent.width
        height: 120
        active: false
        sourceComponent: ScrollColumn { Repeater { model: 8; Stop { text: "Inner " + (index + 1) } } }
    }
    ScrollArea {
        width: parent.width
        height: 60
        contentWidth: strip.width
        Row { id: strip; Repeater { model: 6; Pressable { text: "Side " + (index + 1); width: 120; height: 60 } } }
    }
    Stop { text: "Outer 3" }
    Stop { text: "Outer 4" }
}
)";

class FocusFollowerTest : public Journey {
protected:
    void SetUp() override
    {
        startClient();
        item("username");
        // The engine is borrowed from an item of the running client, so the panes can import its
        // Jorvex.Views module and share its window.
        QQmlComponent component(qmlEngine(&item("username")));
        component.setData(panes, QUrl("qrc:/test/Panes.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"parent", QVariant::fromValue(window().contentItem())}})));
        ASSERT_TRUE(view_) << component.errorString().toStdString();
        // A Loader works synchronously unless told otherwise, so the eight inner buttons exist
        // when SetUp returns.
        view_->findChild<QObject*>("later")->setProperty("active", true);
    }

    QString focused() const
    {
        const auto* control = window().activeFocusItem();
        // Focus that has left the panes gives an empty name, which then shows up as a wrong stop
        // in the list.
        return control && view_->isAncestorOf(control) ? control->property("text").toString() : QString();
    }

    /// Whether the control that has the focus lies whole inside every view that clips it.
    bool focusShows() const
    {
        const auto* control = window().activeFocusItem();
        const auto place = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // The walk goes on to the root because a button can lie inside its own view while that
        // view is itself scrolled out of the one around it.
        for (const auto* view = control->parentItem(); view; view = view->parentItem()) {
            if (view->clip() && !view->mapRectToScene(view->boundingRect()).contains(place))
                return false;
        }
        return true;
    }

    std::unique_ptr<QQuickItem> view_;
};

TEST_F(FocusFollowerTest, EveryStopOfViewsInsideViewsIsBroughtInFromTheInsideOutBothWays)
{
    QStringList stops{"Outer 1", "Outer 2"};
    for (int number = 1; number <= 8; ++number)
        stops.append(QString("Inner %1").arg(number));
    for (int number = 1; number <= 6; ++number)
        stops.append(QString("Side %1").arg(number));
    stops += QStringList{"Outer 3", "Outer 4"};

    item("Outer 1").forceActiveFocus(Qt::TabFocusReason);
    QStringList down;
    for (int stop = 0; stop < stops.size(); ++stop) {
        // No key follows the last stop, so 18 stops take 17 Tabs and the way back starts on Outer
        // 4.
        down.append(focused());
        EXPECT_TRUE(focusShows()) << focused().toStdString() << " is out of view";
        if (stop + 1 < stops.size())
            press(Qt::Key_Tab);
    }
    EXPECT_EQ(down, stops);
    QStringList up;
    for (int stop = 0; stop < stops.size(); ++stop) {
        // Prepending turns the backward walk round, so it can be compared with the same list.
        up.prepend(focused());
        EXPECT_TRUE(focusShows()) << focused().toStdString() << " is out of view";
        if (stop + 1 < stops.size())
            press(Qt::Key_Tab, Qt::ShiftModifier);
    }
    EXPECT_EQ(up, stops);
}

} // namespace
} // namespace jorvex
