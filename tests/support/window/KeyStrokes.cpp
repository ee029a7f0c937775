/*
 * Sends key strokes and then waits for their effect by counting releases, since a key may reach
 * the window later than it was sent. An event filter on the window does the counting, and the
 * total to wait for grows with each stroke sent.
 */
#include "support/window/KeyStrokes.h"

#include "support/Testing.h"

#include <QPointer>
#include <QTest>

namespace jorvex {
namespace {

/// Counts the keys let go that reach the window, after the application's filters.
class Releases : public QObject {
public:
    explicit Releases(QWindow& window) : window_(&window) { window.installEventFilter(this); }
    ~Releases() override
    {
        // A stroke may have closed and destroyed the window, which leaves the pointer null.
        if (window_)
            window_->removeEventFilter(this);
    }
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;

    int count() const { return count_; }
    bool windowHasGone() const { return !window_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        count_ += event->type() == QEvent::KeyRelease ? 1 : 0;
        // The key goes on to the window: this filter only watches.
        return false;
    }

private:
    QPointer<QWindow> window_;
    int count_ = 0;
};

/// The keys that a stroke lets go: its own and each modifier's.
int releasesOf(const KeyStroke& stroke)
{
    // Ctrl+Shift+A gives 3: one for A and one for each modifier.
    int releases = 1;
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        releases += stroke.modifiers.testFlag(modifier) ? 1 : 0;
    return releases;
}

} // namespace

bool sendKeys(QWindow& window, const QList<KeyStroke>& strokes)
{
    Releases releases(window);
    const QPointer<QWindow> target(&window);
    int sent = 0;
    for (const auto& stroke : strokes) {
        // An earlier stroke may have destroyed the window, so the rest are dropped.
        if (!target)
            break;
        if (stroke.text)
            QTest::sendKeyEvent(QTest::Click, target, stroke.key, *stroke.text, stroke.modifiers);
        else
            QTest::keyClick(target, stroke.key, stroke.modifiers);
        sent += releasesOf(stroke);
    }
    return waitUntil([&] { return releases.windowHasGone() || releases.count() >= sent; });
}

} // namespace jorvex
