#include "features/chat/timeline/list/AnchoredListKeys.h"

#include "features/chat/timeline/list/AnchoredList.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace jorvex {
namespace {

/// The first control inside the item that Tab stops at, or the last one: the window's focus chain visits
/// them in the order of the tree, and backwards in the reverse order.
QQuickItem* tabStop(QQuickItem& item, bool first)
{
    if (!item.isVisible() || !item.isEnabled())
        return nullptr;
    QQuickItem* found = item.activeFocusOnTab() ? &item : nullptr;
    for (auto* child : item.childItems()) {
        if (found && first)
            break;
        if (auto* inner = tabStop(*child, first))
            found = inner;
    }
    return found;
}

} // namespace

void AnchoredListKeys::watch(QQuickWindow* window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window)
        window->installEventFilter(this);
}

bool AnchoredListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != list_.window())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) ||
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
    auto* focused = list_.window()->activeFocusItem();
    if (!focused || focused == &list_ || !list_.isAncestorOf(focused))
        return false;
    // Within the view the window's own chain goes on.
    auto* next = focused->nextItemInFocusChain(forward);
    if (next && list_.isAncestorOf(next))
        return false;
    // Pressed again while it waits: the wait runs on from the first press.
    if (!forward && waiting_ == focused && patienceEnd_.isActive())
        return true;
    waiting_ = nullptr;
    patienceEnd_.stop();
    if (step(*focused, forward))
        return true;
    if (forward || !olderToCome_ || stalledAt_ == list_.rowCount())
        return false;
    waiting_ = focused;
    patienceEnd_.once(patience, [this] {
        stalledAt_ = list_.rowCount();
        if (auto* from = std::exchange(waiting_, nullptr).get())
            goOn(*from);
    });
    return true;
}

void AnchoredListKeys::resume()
{
    auto* from = waiting_.get();
    if (!from)
        return;
    if (!list_.window() || list_.window()->activeFocusItem() != from) {
        waiting_ = nullptr;
    } else if (step(*from, false)) {
        waiting_ = nullptr;
    } else if (!olderToCome_) {
        // None came: the press leaves the list, as it would have at once.
        waiting_ = nullptr;
        goOn(*from);
    }
    if (!waiting_)
        patienceEnd_.stop();
}

void AnchoredListKeys::goOn(QQuickItem& from)
{
    if (!list_.window() || list_.window()->activeFocusItem() != &from)
        return;
    if (auto* next = from.nextItemInFocusChain(false))
        next->forceActiveFocus(Qt::BacktabFocusReason);
}

bool AnchoredListKeys::step(QQuickItem& from, bool forward)
{
    const int holder = list_.rowHolding(from);
    if (holder < 0)
        return false;
    // Row 0 is the newest, at the bottom.
    const int direction = forward ? -1 : 1;
    for (int row = holder + direction; row >= 0 && row < list_.rowCount(); row += direction) {
        auto* item = list_.bringIn(row, forward);
        if (!item)
            return false;
        // The list then follows the focus until the control shows whole.
        if (auto* control = tabStop(*item, forward)) {
            control->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        // A row without a control, such as a notice, is passed over, but the user sees it go by.
        list_.showWhole(row);
    }
    return false;
}

} // namespace jorvex
