/*
 * Turns a left press on the region or one of its children into a drag of a single picture or
 * video. A press stores its point and starts a timer; holding it still stages the file early, and
 * moving far enough begins the drag whether or not the timer has fired. From then on pressedAt_ is
 * empty and drag_ carries the gesture. Everything ends in cancel(), which puts the region back to
 * idle.
 */
#include "features/chat/drag/DesktopImageDragRegion.h"

#include "core/router/AppSnackBar.h"
#include "shared/media/Media.h"

#include <QCursor>
#include <QQuickWindow>

namespace jorvex {
namespace {

/// A press that lasts this long is likely to become a drag, so staging starts.
constexpr auto armingDelay = 160ms;
constexpr auto noticeDuration = 1400ms;
constexpr qreal dragThreshold = 3;

} // namespace

DesktopImageDragRegion::DesktopImageDragRegion(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
    // prepare() keeps a drag_ that exists, so without this a new source would still drag the old
    // medium.
    connect(this, &DesktopImageDragRegion::mediumChanged, this, &DesktopImageDragRegion::cancel);
}

DesktopImageDragRegion::~DesktopImageDragRegion()
{
    cancel();
}

bool DesktopImageDragRegion::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(*static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        release(*static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

void DesktopImageDragRegion::mousePressEvent(QMouseEvent* event)
{
    press(*event);
    // A press that was refused, say because draggable_ is false, stays unaccepted and passes on to
    // the items beneath.
    event->setAccepted(pressedAt_.has_value());
}

void DesktopImageDragRegion::mouseUngrabEvent()
{
    // A drag that has begun loses the grab to its own release, or to the system's drag, and goes on.
    if (pressedAt_)
        cancel();
}

void DesktopImageDragRegion::press(const QMouseEvent& event)
{
    cancel();
    if (!draggable_ || event.buttons() != Qt::LeftButton || event.source() != Qt::MouseEventNotSynthesized)
        return;
    pressedAt_ = event.scenePosition();
    arming_.once(armingDelay, [this] { prepare(); });
}

bool DesktopImageDragRegion::move(const QMouseEvent& event)
{
    // From (10, 10), a move to (12, 12) covers about 2.8 and is still a click; one to (13, 10)
    // covers 3 and begins the drag.
    if (!pressedAt_ || event.buttons() != Qt::LeftButton ||
        QLineF(*pressedAt_, event.scenePosition()).length() < dragThreshold)
        return false;
    // Emptied before the grab changes hands, or mouseUngrabEvent() would take the drag for an
    // abandoned press and cancel it.
    pressedAt_.reset();
    arming_.stop();
    setKeepMouseGrab(true);
    grabMouse();
    begin();
    return true;
}

void DesktopImageDragRegion::release(const QMouseEvent& event)
{
    // A point still stored means a click, so the staged file is dropped. Otherwise the drag gets
    // the drop point in device pixels: (100, 50) at a ratio of 1.5 becomes (150, 75).
    if (pressedAt_)
        cancel();
    else if (drag_)
        drag_->release(event.scenePosition() * window()->effectiveDevicePixelRatio());
}

void DesktopImageDragRegion::cancel()
{
    pressedAt_.reset();
    arming_.stop();
    setKeepMouseGrab(false);
    unsetCursor();
    // drag_ is emptied before the drag is told, so a begin() that wakes up finds another value and
    // leaves quietly. A drag already released is let go without being cancelled, as its delivery
    // may still be running.
    if (const auto drag = std::exchange(drag_, nullptr); drag && !drag->released())
        drag->cancel();
}

void DesktopImageDragRegion::prepare()
{
    if (!drag_)
        drag_ = std::make_shared<DesktopImageDrag>(referenceOf(source_), isVideo_);
    drag_->prepare();
}

Task<> DesktopImageDragRegion::begin()
{
    prepare();
    setCursor(Qt::ClosedHandCursor);
    // This copy keeps the drag alive through the wait and shows afterwards whether a cancel or a
    // new press has replaced it.
    const auto drag = drag_;
    const bool isDelivered = co_await drag->start();
    if (drag_ != drag)
        co_return;
    cancel();
    if (!isDelivered)
        AppSnackBar::show({.text = drag->dropReserved() ? "保存失败，请检查网络和磁盘空间后重试"
                                                        : "未拖出，请按住图片或视频拖到桌面后松开",
                           .duration = noticeDuration});
}

} // namespace jorvex
