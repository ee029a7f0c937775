#include "core/router/Navigator.h"

#include "core/state/Container.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace jorvex {
namespace {

bool isSamePage(const Page& a, const Page& b)
{
    return a.view == b.view && a.identity == b.identity &&
           (!a.identity.isEmpty() || a.arguments == b.arguments);
}

/// Whether the item is in the tree that readers read: it has accessible properties that do not leave it out.
bool isTold(const QQuickItem& item)
{
    return std::ranges::any_of(item.children(), [](const QObject* child) {
        return child->inherits("QQuickAccessibleAttached") && !child->property("ignored").toBool();
    });
}

/// Tells readers that what shows of a page that comes back into view shows again. Its items leave the tree
/// while they are hidden (`Accessible.ignored: !visible`), and the toolkit tells of an item that shows again
/// before the item is back in the tree, so a reader that keeps what it is told would go on taking them for
/// hidden, the control that takes the focus back among them.
void tellShownAgain(QQuickItem& item)
{
    if (!item.isVisible())
        return;
    // Not the rows that a list keeps made beyond its edges, which it tells of as they come into view.
    const auto* face = isTold(item) ? QAccessible::queryAccessibleInterface(&item) : nullptr;
    if (face && !face->state().invisible && !face->state().offscreen) {
        QAccessibleEvent shown(&item, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    for (auto* child : item.childItems())
        tellShownAgain(*child);
}

} // namespace

bool holdsPopupFocus(const QQuickWindow* window)
{
    for (auto* item = window ? window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

Navigator::Navigator(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    connect(&appContainer(), &Container::accountClosing, this, &Navigator::dropAccountPages);
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &Navigator::keepFocusOnTop,
            Qt::QueuedConnection);
}

Navigator::~Navigator()
{
    qDeleteAll(retired());
    while (!stack_.empty()) {
        const auto entry = std::move(stack_.back());
        stack_.pop_back();
    }
}

void Navigator::componentComplete()
{
    QQuickItem::componentComplete();
    if (const auto* host = PageEntry::qmlAttachedProperties(this))
        connect(host, &PageEntry::positionChanged, this, &Navigator::announcePositions);
    setRoot(std::exchange(pendingRoot_, {}));
}

void Navigator::setRoot(const Page& page)
{
    if (!isComponentComplete())
        pendingRoot_ = page;
    else if (!stack_.empty() && isSamePage(root(), page))
        stack_.front()->setArguments(page.arguments);
    else
        reset(page);
}

void Navigator::reset(const Page& page, const QString& location)
{
    const bool keepsRoot = !stack_.empty() && isSamePage(root(), page);
    while (depth() > int(keepsRoot))
        retire(*top(), {});
    if (keepsRoot) {
        top()->location_ = location;
        top()->setArguments(page.arguments);
    }
    if (keepsRoot || page.isNull())
        arrange();
    else
        push(page, location);
}

Task<QVariant> Navigator::push(const Page& page, const QString& location)
{
    auto& entry = *stack_.emplace_back(std::make_unique<PageEntry>(*this, page));
    entry.location_ = location;
    if (returning_.item) {
        // Opened at once over a page that closed: what had the focus before that gets it back after this one.
        entry.focusBefore_ = returning_.item;
        entry.focusBeforeShown_ = returning_.shown;
        returning_ = {};
    } else {
        auto* focused = window() ? window()->activeFocusItem() : nullptr;
        entry.focusBefore_ = focused;
        entry.focusBeforeShown_ = focused && focused->property("visualFocus").toBool();
    }
    if (page.presentation != Page::Presentation::page && !page.standsAlone) {
        if (auto* opener = openerOf(entry))
            connect(opener, &PageEntry::closing, &entry, [&entry] { entry.close(); });
    }
    const auto& endsWith = entry.page().endsWith;
    if (!endsWith || !endsWith->isCancelled())
        entry.createItems();
    if (!entry.item_)
        retire(entry, {});
    else if (endsWith)
        endsWith->onCancel(&entry, [&entry] { entry.close(); });
    auto result = entry.result();
    arrange();
    // The keys that waited for the focus of the page that closed go to this one, which took it over.
    deliverWaitingKeys();
    return result;
}

PageEntry* Navigator::openerOf(const PageEntry& entry) const
{
    // The page that the focus was in, in whichever navigator, as a control of the page opens most of them;
    // else what it is opened over here.
    if (auto* page =
            entry.focusBefore_ ? PageEntry::qmlAttachedProperties(entry.focusBefore_.data()) : nullptr;
        page && page != &entry && page->isOpen())
        return page;
    return depth() > 1 ? stack_[stack_.size() - 2].get() : nullptr;
}

void Navigator::close(PageEntry& entry, const QVariant& result)
{
    if (!entry.isOpen())
        return;
    if (&entry == stack_.front().get()) {
        emit rootClosed(result);
        return;
    }
    // What was opened from it goes first, as if dismissed, so that the page then hands the focus back as
    // the one on top does.
    emit entry.closing();
    const QPointer<QQuickItem> focus = &entry == top() ? entry.focusBefore_ : nullptr;
    const bool shown = entry.focusBeforeShown_;
    retire(entry, result);
    arrangeReturning({focus, shown});
}

void Navigator::arrangeReturning(FocusReturn returning)
{
    if (!returning.item || !isAncestorOf(returning.item)) {
        arrange();
        return;
    }
    // Whoever awaited the page has its turn first. When it opens another page at once, as a menu's choice
    // does, what had the focus waits under that page, rather than taking the focus for a moment and being
    // told to a reader as it goes out of view.
    returning_ = std::move(returning);
    arrange(false);
    QMetaObject::invokeMethod(this, &Navigator::giveFocusBack, Qt::QueuedConnection);
}

std::unique_ptr<QObject> Navigator::holdFocus()
{
    ++focusHolds_;
    auto hold = std::make_unique<QObject>();
    connect(hold.get(), &QObject::destroyed, this, [this] {
        if (--focusHolds_ == 0 && returning_.item)
            QMetaObject::invokeMethod(this, &Navigator::giveFocusBack, Qt::QueuedConnection);
    });
    return hold;
}

void Navigator::giveFocusBack()
{
    // A page on its way takes the focus over when it opens; until then no control is told to a reader that
    // it would cover.
    if (focusHolds_ == 0)
        bringFocusBack();
}

void Navigator::bringFocusBack()
{
    if (!returning_.item) {
        returning_ = {};
        deliverWaitingKeys();
        return;
    }
    // What the page's closing opened over the window without being a page, such as a dialog that the toolkit
    // draws, keeps the focus that it took while it shows: the keys are its own, and not those of what lies
    // under it. What had the focus gets it back once that lets it go.
    if (holdsPopupFocus(window())) {
        connect(
            window(), &QQuickWindow::activeFocusItemChanged, this,
            [this] { QMetaObject::invokeMethod(this, &Navigator::giveFocusBack, Qt::QueuedConnection); },
            Qt::SingleShotConnection);
        deliverWaitingKeys();
        return;
    }
    const auto [focus, shown] = std::exchange(returning_, {});
    // It shows its ring again if it showed it before, as when the keyboard had brought the focus there.
    if (focus->isVisible() && isAncestorOf(focus))
        focus->forceActiveFocus(shown ? Qt::TabFocusReason : Qt::OtherFocusReason);
    else
        focusTop();
    deliverWaitingKeys();
}

void Navigator::deliverWaitingKeys()
{
    const QPointer<Navigator> self(this);
    for (const auto& key : std::exchange(waitingKeys_, {})) {
        // A key may close a page, and those after it then wait for the focus again.
        auto* target = self && window() ? window()->activeFocusItem() : nullptr;
        for (auto* item = target; item; item = item->parentItem()) {
            key->accept();
            QCoreApplication::sendEvent(item, key.get());
            if (key->isAccepted())
                break;
        }
    }
}

void Navigator::keyPressEvent(QKeyEvent* event)
{
    // The navigator itself has the focus only while the focus is not back yet: as the keys typed meanwhile
    // come in one batch with the key that closed a page, on a busy window or from a reader's bridge that lets
    // the keys it held go together, or while a page that opens only once a request has answered holds the
    // focus. Such a key waits for the turn in which the focus comes back, after whoever awaited the page has
    // had its own, and then goes where the focus is: so it meets what that turn made of the page, such as the
    // amount that a keypad handed back and the button that this enabled, or the page that opened in place of
    // the focus, and never acts on what that page covers.
    event->ignore();
    if (!returning_.item || !window() || window()->activeFocusItem() != this)
        return;
    waitingKeys_.push_back(std::unique_ptr<QKeyEvent>(event->clone()));
    event->accept();
}

void Navigator::keyReleaseEvent(QKeyEvent* event)
{
    // A key's release waits with its press. Alone it waits for nothing, lest it gave the focus back under a
    // page that opens at once.
    event->ignore();
    if (waitingKeys_.empty() || !window() || window()->activeFocusItem() != this)
        return;
    waitingKeys_.push_back(std::unique_ptr<QKeyEvent>(event->clone()));
    event->accept();
}

bool Navigator::canLeave(const PageEntry& entry) const
{
    return closable_ || (!stack_.empty() && &entry != stack_.front().get());
}

QString Navigator::location() const
{
    const auto addressed = std::find_if(stack_.rbegin(), stack_.rend(),
                                        [](const auto& entry) { return !entry->location_.isEmpty(); });
    return addressed == stack_.rend() ? QString() : (*addressed)->location_;
}

QString Navigator::topLocation() const
{
    return top() ? top()->location_ : QString();
}

void Navigator::popToRoot()
{
    if (depth() < 2)
        return;
    // What had the focus before the lowest of them opened gets it back, as when each closes in turn.
    const FocusReturn returning{stack_[1]->focusBefore_, stack_[1]->focusBeforeShown_};
    while (depth() > 1)
        retire(*top(), {});
    arrangeReturning(returning);
}

void Navigator::retire(PageEntry& entry, const QVariant& result)
{
    if (!entry.isOpen())
        return;
    emit entry.closing();
    const auto position = std::ranges::find(stack_, &entry, &std::unique_ptr<PageEntry>::get);
    if (position == stack_.end())
        return;
    position->release()->setParent(this);
    stack_.erase(position);
    entry.result_.complete(result);
    if (entry.frame_) {
        entry.frame_->setFocus(false);
        entry.frame_->setVisible(false);
    }
    emit entry.positionChanged();

    entry.deleteLater();
}

QList<PageEntry*> Navigator::retired() const
{
    return findChildren<PageEntry*>(Qt::FindDirectChildrenOnly);
}

void Navigator::arrange(bool givesFocus)
{
    bool covered = false;
    for (int position = depth() - 1; position >= 0; --position) {
        auto& entry = *stack_[position];
        if (!entry.frame_)
            continue;
        const bool shows = entry.frame_->isVisible();
        entry.frame_->setVisible(!covered);
        if (!shows && !covered && QAccessible::isActive())
            tellShownAgain(*entry.frame_);
        covered = covered || entry.page().presentation == Page::Presentation::page;
    }
    if (givesFocus)
        focusTop();
    announcePositions();
    emit stackChanged();
}

void Navigator::focusTop()
{
    if (top() && top()->frame_) {
        top()->frame_->setFocus(true);
        if (depth() > 1)
            forceActiveFocus();
    }
}

void Navigator::announcePositions()
{
    for (size_t position = 0; position < stack_.size(); ++position)
        emit stack_[position]->positionChanged();
}

void Navigator::keepFocusOnTop()
{
    const auto* focused = window() ? window()->activeFocusItem() : nullptr;
    if (depth() < 2 || !focused || !isAncestorOf(focused))
        return;
    auto* frame = top()->frame_.get();
    if (focused == frame || frame->isAncestorOf(focused))
        return;
    auto* first = frame->nextItemInFocusChain();
    if (!first || !frame->isAncestorOf(first)) {
        frame->forceActiveFocus(Qt::TabFocusReason);
        return;
    }
    // Shift+Tab at the first control goes round to the last, as Tab at the last comes round to the first.
    if (focused == first->nextItemInFocusChain(false)) {
        lastInFocusChain(*frame, *first)->forceActiveFocus(Qt::BacktabFocusReason);
        return;
    }
    first->forceActiveFocus(Qt::TabFocusReason);
}

QQuickItem* Navigator::lastInFocusChain(const QQuickItem& frame, QQuickItem& first)
{
    // Bounded, since the chain runs round the whole window.
    constexpr int mostStops = 1000;
    auto* last = &first;
    for (int stop = 0; stop < mostStops; ++stop) {
        auto* next = last->nextItemInFocusChain();
        if (!next || next == &first || !frame.isAncestorOf(next))
            break;
        last = next;
    }
    return last;
}

void Navigator::dropAccountPages()
{
    while (top() &&
           std::ranges::any_of(stack_, [](const auto& entry) { return !entry->accountId_.isEmpty(); }))
        retire(*top(), {});
    for (auto* entry : retired()) {
        if (!entry->accountId_.isEmpty())
            delete entry;
    }
    arrange();
}

} // namespace jorvex
