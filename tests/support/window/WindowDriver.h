#pragma once

#include "support/Testing.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace jorvex {

/// Works a window as a user does. A target is the object name, the visible text or the accessible name of
/// an item that is showing; of several, the one on top counts. "list > Bob" looks for Bob inside list, and a
/// trailing * matches any ending. Whatever acts on a target waits for it, and throws if it never comes.
class WindowDriver {
public:
    /// Drives the animations from the Clock from now on (see AnimationClock).
    explicit WindowDriver(QQuickWindow& window);

    QQuickWindow& window() const { return *window_; }

    /// What else must hold before the window counts as at rest, such as a quiet network.
    void restAlsoUntil(std::function<bool()> condition) { quiet_ = std::move(condition); }

    /// The target once the window's animations have ended; null when it is not showing. Whatever looks at
    /// the window sees it so, however far the Clock has come.
    QQuickItem* find(const QString& target) const;
    QList<QQuickItem*> findAll(const QString& target) const;
    bool shows(const QString& target) const { return find(target) != nullptr; }
    /// Lets the window's animations end, as whatever looks at the window does.
    void finishAnimations() const;
    /// Waits until the target is showing and the window has come to rest: no animation that ends is running
    /// and nothing is left to lay out.
    QQuickItem& item(const QString& target) const;
    void waitUntilGone(const QString& target) const;
    /// Gives the window a new size, as a user's drag does, and waits until its content is laid out for it.
    void resize(int width, int height) const;
    void resize(QSize size) const { resize(size.width(), size.height()); }
    /// The target's text now; empty when it is not showing.
    QString textOf(const QString& target) const;
    /// Every text that is showing, in the whole window or inside a target.
    QStringList texts(const QString& within = {}) const;
    /// Where the target is in the window.
    QRectF rectOf(const QString& target) const;
    /// Those of the texts that show within the list, in their order on screen from the top.
    QStringList orderShown(const QString& list, const QStringList& texts) const;

    void click(const QString& target, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) const;
    void rightClick(const QString& target) const { click(target, Qt::RightButton); }
    void doubleClick(const QString& target) const;
    void hover(const QString& target) const;
    /// Turns the wheel over the target; positive is away from the user.
    void wheel(const QString& target, int notches) const;
    /// Presses the key and lets it go, and returns once the window has had it (see sendKeys).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    /// Types into whatever has the focus, and returns once the window has had every key.
    void type(const QString& text) const;
    /// Clicks a text field and replaces what it holds.
    void fill(const QString& target, const QString& text) const;

    /// Lets entrances finish, then saves the window as <name>.png in the folder that JORVEX_SCREENSHOTS
    /// names. Without that variable it does nothing, so a journey may keep its calls.
    void screenshot(const QString& name) const;
    /// Saves the window at once and returns the file's path.
    QString saveWindow(const QString& name) const;

private:
    QPoint centerOf(const QString& target) const;
    [[noreturn]] void giveUp(const QString& what) const;

    QQuickWindow* window_;
    std::function<bool()> quiet_ = [] { return true; };
};

} // namespace jorvex
