#pragma once

#include "core/async/Clock.h"

#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>
#include <QVariant>

namespace jorvex {

/// What the pointer does to a photo that is fitted into a viewport. Points are the viewport's; the photo is
/// drawn scaled by `zoom` from the top left corner, then moved by `offset`.
class PhotoGestures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF viewport READ viewport WRITE setViewport NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize NOTIFY layoutChanged)
    /// The picture shown. Another one starts unzoomed; the same one given again, as when its message's row
    /// changes, keeps the zoom and place that the user chose.
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    /// A tall picture, such as a whole page: it is never dragged away, and zooms about its middle.
    Q_PROPERTY(bool isLong READ isLong NOTIFY layoutChanged)
    Q_PROPERTY(qreal zoom READ zoom NOTIFY moved)
    Q_PROPERTY(QPointF offset READ offset NOTIFY moved)
    /// How far the photo has been pulled down on its way to being dismissed.
    Q_PROPERTY(qreal drag READ drag NOTIFY moved)

public:
    QSizeF viewport() const { return viewport_; }
    void setViewport(QSizeF viewport);
    QSizeF imageSize() const { return imageSize_; }
    void setImageSize(QSizeF size);
    QVariant image() const { return image_; }
    void setImage(const QVariant& image);
    bool isLong() const;
    qreal zoom() const { return zoom_; }
    QPointF offset() const { return offset_; }
    qreal drag() const { return drag_; }

    Q_INVOKABLE void press(QPointF point);
    Q_INVOKABLE void move(QPointF point);
    Q_INVOKABLE void release(QPointF point);
    Q_INVOKABLE void cancel();
    /// The press has lasted; tells whether it was a long press rather than a slow drag.
    Q_INVOKABLE bool hold();
    Q_INVOKABLE void toggleZoom(QPointF point);
    /// `angle` is in eighths of a degree, positive away from the user.
    Q_INVOKABLE void wheel(QPointF point, qreal angle);
    Q_INVOKABLE void zoomAround(QPointF focal, qreal factor);
    Q_INVOKABLE void reset() { place(1, {}); }

signals:
    void layoutChanged();
    void imageChanged();
    void moved();
    void dismissed();
    void swiped(int delta);

private:
    struct Press {
        QPointF start;
        QPointF offset;
        bool hasMoved = false;
    };

    QSizeF fittedSize() const;
    /// Keeps the photo's edges from coming inside the viewport's, and centres a side that is shorter.
    void place(qreal zoom, QPointF offset);

    const Duration openedAt_ = Clock::elapsed();
    QSizeF viewport_;
    QSizeF imageSize_;
    QVariant image_;
    qreal zoom_ = 1;
    QPointF offset_;
    qreal drag_ = 0;
    std::optional<Press> press_;
    /// A click counts once it is too late for a second one.
    Timer click_;
};

} // namespace jorvex
