#include "support/Testing.h"
#include "support/window/AnimationClock.h"
#include "support/window/WindowDriver.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QResizeEvent>
#include <optional>

namespace jorvex {
namespace {

/// A window whose "slider" moves from 0 to 100 in a second, beside a spinner that never stops, on a frozen
/// Clock.
class WindowRest : public Test {
protected:
    WindowRest()
    {
        Clock::freeze();
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            Window {
                id: root
                width: 300; height: 200; visible: true
                property bool wide: false
                Rectangle {
                    objectName: "slider"; width: 10; height: 10
                    NumberAnimation on x { from: 0; to: 100; duration: 1000 }
                }
                Rectangle {
                    objectName: "grower"; y: 50; height: 10; width: root.wide ? 200 : 20
                    Behavior on width { NumberAnimation { duration: 400 } }
                }
                Rectangle {
                    objectName: "spinner"; y: 100; width: 10; height: 10
                    RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite }
                }
                property int clicks: 0
                MouseArea {
                    objectName: "atTheRightEdge"; anchors.right: parent.right; y: 150; width: 40; height: 20
                    onClicked: root.clicks++
                }
            })",
                          {});
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            throw std::runtime_error(component.errorString().toStdString());
        driver = std::make_unique<WindowDriver>(*window);
    }
    ~WindowRest() override { Clock::reset(); }

    /// Where the item stands at the Clock's present, before anything plays on.
    qreal xOf(const QString& name) const
    {
        AnimationClock::instance().catchUp();
        return window->findChild<QQuickItem*>(name)->x();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<WindowDriver> driver;
};

/// A window system that has fallen behind, as on a busy machine: it passes a new size of the window on only
/// some turns of the event loop later, and before whatever input comes to the window after it.
class SlowWindowSystem : public QObject {
public:
    SlowWindowSystem(QWindow& window, int turns) : window_(window), turns_(turns)
    {
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && !passingOn_) {
            const auto& resize = static_cast<const QResizeEvent&>(*event);
            held_.emplace(resize.size(), resize.oldSize());
            passOnAfter(turns_);
            return true;
        }
        if (held_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress))
            passOn();
        return false;
    }

    void passOnAfter(int turns)
    {
        QMetaObject::invokeMethod(
            this, [this, turns] { turns > 0 ? passOnAfter(turns - 1) : passOn(); }, Qt::QueuedConnection);
    }

    void passOn()
    {
        if (!held_)
            return;
        passingOn_ = true;
        QCoreApplication::sendEvent(&window_, &*held_);
        passingOn_ = false;
        held_.reset();
    }

    QWindow& window_;
    const int turns_;
    std::optional<QResizeEvent> held_;
    bool passingOn_ = false;
};

TEST_F(WindowRest, AnimationsKeepTheClocksTime)
{
    // Real time passes, the Clock's does not.
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(xOf("slider"), 0);

    Clock::advance(250ms);
    EXPECT_NEAR(xOf("slider"), 25, 2);
    Clock::advance(500ms);
    EXPECT_NEAR(xOf("slider"), 75, 2);
}

TEST_F(WindowRest, WaitingForATargetPlaysWhatEndsToItsEndAndNotWhatNeverEnds)
{
    const auto before = Clock::elapsed();
    window->setProperty("wide", true);
    auto& grower = driver->item("grower");
    EXPECT_EQ(grower.width(), 200);
    EXPECT_EQ(xOf("slider"), 100);
    EXPECT_EQ(driver->find("slider")->x(), 100) << "what looks at the window sees it at rest";
    EXPECT_EQ(Clock::elapsed(), before) << "the application's own time stays where the test put it";
}

TEST_F(WindowRest, AClickWaitsUntilTheWindowHasTakenItsNewSize)
{
    driver->item("atTheRightEdge");
    const SlowWindowSystem windowSystem(*window, 100);
    // As the program does when the session changes.
    window->resize(200, 200);
    driver->click("atTheRightEdge");
    EXPECT_EQ(window->property("clicks").toInt(), 1);
    EXPECT_EQ(driver->rectOf("atTheRightEdge").right(), 200);
}

} // namespace
} // namespace jorvex
