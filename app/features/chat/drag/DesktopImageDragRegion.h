#pragma once

#include "core/async/Clock.h"
#include "features/chat/drag/DesktopImageDrag.h"

#include <QQuickItem>

namespace jorvex {

/// Lets the user drag a picture or a video out of the window. It watches the presses on its children and
/// takes one over when the pointer moves, so a plain click is still theirs.
class DesktopImageDragRegion : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// A MediaReference, or a path or address from the server.
    Q_PROPERTY(QVariant source MEMBER source_ NOTIFY mediumChanged)
    Q_PROPERTY(bool isVideo MEMBER isVideo_ NOTIFY mediumChanged)
    Q_PROPERTY(bool draggable MEMBER draggable_ NOTIFY mediumChanged)

public:
    explicit DesktopImageDragRegion(QQuickItem* parent = nullptr);
    ~DesktopImageDragRegion() override;

signals:
    void mediumChanged();

protected:
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { move(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { release(*event); }
    void mouseUngrabEvent() override;

private:
    void press(const QMouseEvent& event);
    /// Tells whether the move has begun a drag.
    bool move(const QMouseEvent& event);
    void release(const QMouseEvent& event);
    void cancel();
    void prepare();
    Task<> begin();

    QVariant source_;
    bool isVideo_ = false;
    bool draggable_ = true;
    /// From the press until the drag is begun or given up.
    std::optional<QPointF> pressedAt_;
    Timer arming_;
    std::shared_ptr<DesktopImageDrag> drag_;
};

} // namespace jorvex
