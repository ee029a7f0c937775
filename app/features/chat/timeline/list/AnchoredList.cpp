#include "features/chat/timeline/list/AnchoredList.h"

#include "features/chat/timeline/list/AnchoredListAccessible.h"

#include <QQmlContext>
#include <QQmlInfo>
#include <QQuickWindow>
#include <QScopedValueRollback>

#include <cmath>

namespace jorvex {
namespace {

constexpr qreal cacheExtent = 400;
constexpr qreal maxGlideToEnd = 1500;
constexpr int endGlideMs = 300;
constexpr int centerGlideMs = 400;
constexpr int maxFillPasses = 4;
/// About the rows that a view and what lies beyond its edges hold, of the dozen kinds that a conversation
/// mixes.
constexpr size_t maxSpares = 24;
/// Where spare rows wait: far from the view and from every pointer.
constexpr qreal spareY = -1e6;
/// The room kept round a control that has the keyboard, for its focus ring.
constexpr qreal focusMargin = 6;
const QString kindRole = "kind";

} // namespace

AnchoredList::AnchoredList(QQuickItem* parent) : QQuickItem(parent)
{
    // A reader is told of the rows in view only.
    AnchoredListAccessible::install();
    setClip(true);
    glide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&glide_, &QVariantAnimation::valueChanged, this, &QQuickItem::polish);
    connect(&glide_, &QVariantAnimation::finished, this, &QQuickItem::polish);
}

void AnchoredList::setModel(QAbstractItemModel& model)
{
    Q_ASSERT(!model_);
    model_ = &model;
    using Model = QAbstractItemModel;
    connect(&model, &Model::dataChanged, this, &AnchoredList::invalidate);
    connect(&model, &Model::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { insertRows(first, last - first + 1); });
    connect(&model, &Model::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeRows(first, last - first + 1); });
    connect(&model, &Model::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                const int length = last - first + 1;
                removeRows(first, length);
                insertRows(before > last ? before - length : before, length);
            });
    insertRows(0, model.rowCount());
}

void AnchoredList::insertRows(int first, int length)
{
    if (first <= anchor_ && count() > 0)
        anchor_ += length;
    slots_.insert(slots_.begin() + first, length, Slot());
    invalidate();
}

void AnchoredList::removeRows(int first, int length)
{
    if (anchor_ >= first + length) {
        anchor_ -= length;
    } else if (anchor_ >= first) {
        // The nearest newer row takes over, where it is.
        while (anchor_ >= first && anchor_ > 0)
            anchorBottom_ += slots_[--anchor_].height;
        atEnd_ = atEnd_ || first == 0;
    }
    for (int row = first; row < first + length; ++row)
        release(slots_[row]);
    slots_.erase(slots_.begin() + first, slots_.begin() + first + length);
    invalidate();
}

void AnchoredList::invalidate()
{
    stale_ = true;
    polish();
}

void AnchoredList::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    polish();
}

void AnchoredList::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged && data.boolValue)
        polish();
    if (change != ItemSceneChange)
        return;
    disconnect(std::exchange(focusWatch_, {}));
    keys_.watch(data.window);
    if (data.window)
        focusWatch_ =
            connect(data.window, &QQuickWindow::activeFocusItemChanged, this, &AnchoredList::revealFocus);
}

QQuickItem* AnchoredList::bringIn(int row, bool fromBelow)
{
    // A row beyond the laid out ones has no place yet: the list moves towards it until it has one.
    for (int pass = 0; pass < maxFillPasses && !isInView(row); ++pass) {
        const auto& slot = slots_[row];
        const qreal distance = !slot.item  ? (fromBelow ? cacheExtent : -cacheExtent)
                               : fromBelow ? slot.top - height() + 1
                                           : slot.top + slot.height - 1;
        setContentY(contentY_ + distance);
    }
    return isInView(row) ? slots_[row].item : nullptr;
}

void AnchoredList::showWhole(int row)
{
    const auto& slot = slots_[row];
    if (!slot.item)
        return;
    // As much of it as the view holds, from the edge it came in by.
    if (slot.top + slot.height > height())
        setContentY(contentY_ + std::min(slot.top + slot.height - height(), slot.top));
    else if (slot.top < 0)
        setContentY(contentY_ + std::max(slot.top, slot.top + slot.height - height()));
}

bool AnchoredList::isInView(int row) const
{
    const auto& slot = slots_[row];
    return slot.item && slot.top < height() && slot.top + slot.height > 0;
}

void AnchoredList::setOlderToCome(bool toCome)
{
    keys_.setOlderToCome(toCome);
    polish();
}

int AnchoredList::rowHolding(const QQuickItem& item) const
{
    const auto holder = std::ranges::find_if(slots_, [&](const Slot& slot) {
        return slot.item && (slot.item == &item || slot.item->isAncestorOf(&item));
    });
    return holder == slots_.end() ? -1 : int(holder - slots_.begin());
}

void AnchoredList::revealFocus()
{
    // A row that leaves during a layout takes the focus along; nothing is left to show then.
    auto* focused = window() ? window()->activeFocusItem() : nullptr;
    if (arranging_ || !focused || focused == this || !isAncestorOf(focused))
        return;
    // Tab reaches a row that only partly shows, at either edge; what it reaches must show whole, or the user
    // sees no focus. A control taller than the view shows its top.
    const auto place = focused->mapRectToItem(this, QRectF(0, 0, focused->width(), focused->height()))
                           .adjusted(-focusMargin, -focusMargin, focusMargin, focusMargin);
    qreal distance = 0;
    if (place.top() < 0)
        distance = place.top();
    else if (place.bottom() > height())
        distance = std::min(place.bottom() - height(), place.top());
    if (std::round(distance) != 0)
        setContentY(contentY_ + distance);
}

void AnchoredList::setContentY(qreal y)
{
    const qreal distance = std::round(y - contentY_);
    if (distance == 0)
        return;
    stopGlide();
    atEnd_ = distance >= distanceFromEnd();
    anchorBottom_ -= distance;
    arrange();
}

void AnchoredList::scrollToEnd()
{
    stopGlide();
    if (!atEnd_ && distanceFromEnd() <= maxGlideToEnd)
        glide(distanceFromEnd(), endGlideMs);
    atEnd_ = true;
    polish();
}

void AnchoredList::centerOn(int row)
{
    qreal middle = -contentY_ + slots_[row].height / 2;
    for (int older = row + 1; older < count(); ++older)
        middle += slots_[older].height;
    glideTarget_ = model_->index(row, 0);
    glide(std::clamp(middle - height() / 2, -height(), height()), centerGlideMs);
}

void AnchoredList::glide(qreal distance, int durationMs)
{
    glide_.stop();
    glide_.setStartValue(distance);
    glide_.setEndValue(0.0);
    glide_.setDuration(durationMs);
    glide_.start();
    gliding_ = true;
    polish();
}

void AnchoredList::stopGlide()
{
    glide_.stop();
    gliding_ = false;
    glideTarget_ = QModelIndex();
}

void AnchoredList::arrange()
{
    if (!model_ || !delegate_ || width() <= 0 || height() <= 0)
        return;
    const QScopedValueRollback arranging(arranging_, true);
    const bool stale = std::exchange(stale_, false);
    for (int row = 0; row < count(); ++row) {
        if (!slots_[row].item)
            continue;
        slots_[row].item->setWidth(width());
        if (stale)
            refresh(row);
    }

    holdPlaceInWindow();
    if (atEnd_ || count() == 0) {
        anchor_ = 0;
        anchorBottom_ = height();
    }
    if (count() > 0) {
        followGlide();
        // Closing a gap at one end brings in rows whose heights were only estimated.
        for (int pass = 0; pass < maxFillPasses; ++pass) {
            const qreal gap = fill();
            if (gap == 0)
                break;
            anchorBottom_ += gap;
        }
        seekAnchor();
    }
    measureContent();
    emit arranged();
}

void AnchoredList::holdPlaceInWindow()
{
    // A banner that opens above the list takes room from it, and must not push the rows down.
    const auto previous = std::exchange(place_, mapRectToScene(boundingRect()));
    if (previous.height() != place_.height())
        anchorBottom_ -= std::round(place_.top() - previous.top());
}

void AnchoredList::followGlide()
{
    if (!gliding_)
        return;
    const bool arrived = glide_.state() != QAbstractAnimation::Running;
    const qreal left = arrived ? 0 : std::round(glide_.currentValue().toReal());
    if (glideTarget_.isValid()) {
        anchor_ = glideTarget_.row();
        const qreal own = measure(anchor_);
        anchorBottom_ = std::round(std::max(0.0, (height() - own) / 2)) + own + left;
        atEnd_ = false;
    } else if (atEnd_) {
        anchorBottom_ = height() + left;
    }
    if (arrived)
        stopGlide();
}

void AnchoredList::seekAnchor()
{
    while (anchor_ > 0 && anchorBottom_ <= 0)
        anchorBottom_ += slots_[--anchor_].height;
    while (anchor_ + 1 < count() && anchorBottom_ > slots_[anchor_].height)
        anchorBottom_ -= slots_[anchor_++].height;
}

qreal AnchoredList::fill()
{
    // After a long move the rows on the way are skipped by their estimates, not created.
    if (anchorBottom_ < -cacheExtent || anchorBottom_ > height() + slots_[anchor_].height + cacheExtent)
        seekAnchor();

    int oldest = anchor_ - 1;
    qreal top = anchorBottom_;
    while (oldest + 1 < count() && (oldest < anchor_ || top > -cacheExtent)) {
        top -= measure(++oldest);
        slots_[oldest].top = top;
    }
    int newest = anchor_;
    qreal bottom = anchorBottom_;
    while (newest > 0 && bottom < height() + cacheExtent) {
        const qreal own = measure(--newest);
        slots_[newest].top = bottom;
        bottom += own;
    }
    releaseOutside(newest, oldest);
    placeRows(newest, oldest);

    const qreal gapBelow = newest == 0 ? std::max(0.0, height() - bottom) : 0;
    // What does not fill the view hugs its top.
    return oldest == count() - 1 ? std::min(gapBelow, -top) : gapBelow;
}

void AnchoredList::releaseOutside(int newest, int oldest)
{
    for (int row = 0; row < count(); ++row) {
        if (row < newest || row > oldest)
            release(slots_[row]);
    }
}

void AnchoredList::placeRows(int newest, int oldest)
{
    // The rows kept beyond the edges would be clipped away; drawing them anyway, or moving them with the
    // rest, costs every frame. They wait where the spares do until they come into view. Opacity, not
    // visibility, so that nothing inside them lays itself out anew.
    // Only the rows in view take the keyboard, and they take it in their order on screen.
    for (int row = newest; row <= oldest; ++row) {
        const auto& slot = slots_[row];
        const bool inView = slot.top < height() && slot.top + slot.height > 0;
        slot.item->setY(inView ? slot.top : spareY);
        slot.item->setOpacity(inView ? 1 : 0);
        slot.item->setEnabled(inView);
    }
    orderRows(newest, oldest);
}

void AnchoredList::orderRows(int newest, int oldest)
{
    // Tab goes through the children in their order, which is that in which the rows were made or taken up
    // again: they are put in the order on screen, from the oldest at the top down to the newest.
    const auto children = childItems();
    bool ordered = true;
    for (int row = oldest; row > newest && ordered; --row)
        ordered = children.indexOf(slots_[row].item) < children.indexOf(slots_[row - 1].item);
    if (ordered)
        return;
    for (int row = oldest - 1; row >= newest; --row)
        slots_[row].item->stackAfter(slots_[row + 1].item);
}

void AnchoredList::measureContent()
{
    contentHeight_ = 0;
    contentY_ = count() > 0 ? -anchorBottom_ : 0;
    for (int row = 0; row < count(); ++row) {
        contentHeight_ += slots_[row].height;
        contentY_ += row >= anchor_ ? slots_[row].height : 0;
    }
    if (!gliding_)
        atEnd_ = distanceFromEnd() < 1;
}

qreal AnchoredList::measure(int row)
{
    if (!slots_[row].item)
        create(row);
    return slots_[row].height = std::max(1.0, std::ceil(slots_[row].item->height()));
}

void AnchoredList::create(int row)
{
    auto& slot = slots_[row];
    slot.shown = valuesOf(row);
    const auto kind = slot.shown.value(kindRole).toString();
    const auto spare = std::ranges::find(spares_, kind, &Spare::kind);
    if (!kind.isEmpty() && spare != spares_.end()) {
        slot.item = spare->item;
        spares_.erase(spare);
        slot.item->setWidth(width());
        for (const auto& [name, value] : slot.shown.asKeyValueRange())
            slot.item->setProperty(qPrintable(name), value);
        return;
    }

    QVariantMap properties{{"width", width()}};
    for (const auto& [name, value] : slot.shown.asKeyValueRange())
        properties.insert(name, value);

    slot.item = qobject_cast<QQuickItem*>(delegate_->beginCreate(delegate_->creationContext()));
    if (!slot.item)
        qFatal("The row of a list cannot be created: %s", qPrintable(delegate_->errorString()));
    delegate_->setInitialProperties(slot.item, properties);
    slot.item->setParent(this);
    slot.item->setParentItem(this);
    delegate_->completeCreate();
    connect(slot.item, &QQuickItem::heightChanged, this, &QQuickItem::polish);
}

void AnchoredList::refresh(int row)
{
    auto& slot = slots_[row];
    const auto before = std::exchange(slot.shown, valuesOf(row));
    for (const auto& [name, value] : slot.shown.asKeyValueRange()) {
        if (value != before.value(name))
            slot.item->setProperty(qPrintable(name), value);
    }
}

void AnchoredList::release(Slot& slot)
{
    auto* item = std::exchange(slot.item, nullptr);
    if (!item)
        return;
    const auto kind = std::exchange(slot.shown, {}).value(kindRole).toString();
    const auto* focused = window() ? window()->activeFocusItem() : nullptr;
    // A row that has the keyboard goes, and takes it along.
    const bool holdsFocus = focused && item->isAncestorOf(focused);
    if (!kind.isEmpty() && !holdsFocus && spares_.size() < maxSpares) {
        // Still visible, so that nothing inside it lays itself out anew when it comes back.
        item->setOpacity(0);
        item->setEnabled(false);
        item->setY(spareY);
        spares_.push_back({kind, item});
        return;
    }
    item->setVisible(false);
    // One of its own handlers may be the cause.
    item->deleteLater();
}

QVariantHash AnchoredList::valuesOf(int row) const
{
    QVariantHash values;
    const auto roles = model_->roleNames();
    for (const auto& [role, name] : roles.asKeyValueRange())
        values.insert(QString::fromLatin1(name), model_->index(row, 0).data(role));
    return values;
}

} // namespace jorvex
