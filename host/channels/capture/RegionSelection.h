#pragma once

#include <QList>
#include <QRect>

namespace jorvex::host {

/// What the pointer has chosen in the region picker: the window beneath it, or a dragged rectangle.
class RegionSelection {
public:
    /// The frames of the windows come topmost first, in the same coordinates as the screen.
    RegionSelection(QRect screen, const QList<QRect>& windowFrames);

    void press(QPoint point);
    void moveTo(QPoint point);

    bool isPressed() const { return pressed_; }
    QPoint pointer() const { return pointer_; }
    /// Empty while nothing is chosen.
    QRect rect() const { return rect_; }
    /// Whether the choice is large enough to be captured.
    bool isUsable() const;
    /// What the label beside the pointer says.
    QString hint() const;

private:
    QPoint clamped(QPoint point) const;

    QRect screen_;
    QList<QRect> windows_;
    QRect rect_;
    QPoint pointer_;
    QPoint anchor_;
    bool pressed_ = false;
    bool dragged_ = false;
};

/// Where a label of that size goes: below and right of the pointer, but on the pointer's monitor.
QRect labelBox(QSize size, QPoint pointer, QRect monitor, int unit);

} // namespace jorvex::host
