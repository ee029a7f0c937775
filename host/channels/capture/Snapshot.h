#pragma once

#include <QImage>

class QScreen;

namespace jorvex::host {

/// The screen's rectangle in physical pixels of the virtual screen.
QRect physicalGeometry(const QScreen& screen);
/// The same for a point that Qt reports relative to that screen's corner.
QPoint physicalPoint(const QScreen& screen, QPointF local);

/// All monitors frozen in one picture. Coordinates are physical pixels of the virtual screen.
struct Snapshot {
    /// The rectangle around all monitors; empty when there are none or they are too large to capture.
    static QRect virtualScreen();
    /// Its picture is null when a monitor cannot be read.
    static Snapshot take();

    QImage copy(QRect part) const { return picture.copy(part.translated(-bounds.topLeft())); }

    QRect bounds;
    QImage picture;
};

} // namespace jorvex::host
