#pragma once

#include "core/async/Task.h"
#include "shared/crop/CropFrame.h"
#include "shared/media/ImageSurface.h"

namespace jorvex {

/// Shows a picture and keeps a crop frame on it, which CropView draws and lets the user work.
class ImageCropper : public ImageSurface {
    Q_OBJECT
    QML_ELEMENT
    /// Width by height; 0 leaves the shape free.
    Q_PROPERTY(qreal aspectRatio MEMBER aspectRatio_ NOTIFY frameChanged)
    /// How much of the largest frame that fits the first one is.
    Q_PROPERTY(qreal initialShare MEMBER initialShare_ NOTIFY frameChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    /// In the item's coordinates, as are the offsets below.
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)

public:
    enum Status { Loading, Ready, Cropping, Failed };
    Q_ENUM(Status)

    explicit ImageCropper(QQuickItem* parent = nullptr);

    Status status() const { return status_; }
    QRectF frame() const;

    Task<> load(QByteArray encoded);
    /// The selected part at the picture's own resolution, as a PNG.
    Task<QByteArray> crop();

    /// A drag counts from here.
    Q_INVOKABLE void grab() { grabbed_ = frame_; }
    /// Without edges it moves the whole frame.
    Q_INVOKABLE void drag(int edges, qreal dx, qreal dy);
    Q_INVOKABLE void zoom(qreal factor) { setFrame(rules().scaled(frame_, 1 / factor)); }

signals:
    void statusChanged();
    void frameChanged();

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    CropFrameRules rules() const;
    qreal shownScale() const;
    void setFrame(const QRectF& frame);
    void setStatus(Status status);

    qreal aspectRatio_ = 0;
    qreal initialShare_ = 1;
    Status status_ = Loading;
    QImage source_;
    QRectF frame_;
    QRectF grabbed_;
};

} // namespace jorvex
