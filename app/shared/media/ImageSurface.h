#pragma once

#include <QImage>
#include <QQuickItem>

namespace jorvex {

/// Draws an image with a fit and rounded corners. It uses no shader, so it works on every renderer.
class ImageSurface : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Fit fit MEMBER fit_ NOTIFY lookChanged)
    /// Which part is kept when the picture is cropped, or where it lies when it leaves room.
    Q_PROPERTY(Qt::Alignment alignment MEMBER alignment_ NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY lookChanged)
    /// Each of these holds over `radius` once it is set.
    Q_PROPERTY(qreal topLeftRadius MEMBER topLeftRadius_ NOTIFY lookChanged)
    Q_PROPERTY(qreal topRightRadius MEMBER topRightRadius_ NOTIFY lookChanged)
    Q_PROPERTY(qreal bottomRightRadius MEMBER bottomRightRadius_ NOTIFY lookChanged)
    Q_PROPERTY(qreal bottomLeftRadius MEMBER bottomLeftRadius_ NOTIFY lookChanged)
    /// Whether anything is drawn, be it only a smaller stand-in.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)

public:
    enum Fit { Cover, Contain, Stretch };
    Q_ENUM(Fit)

    explicit ImageSurface(QQuickItem* parent = nullptr);

    Fit fit() const { return fit_; }
    const QImage& image() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }
    void setImage(const QImage& image);

signals:
    void lookChanged();
    void hasImageChanged();

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    /// Clockwise from the upper left.
    std::array<qreal, 4> radii() const;
    QRectF placement() const;

    QImage image_;
    Fit fit_ = Cover;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    qreal radius_ = 0;
    qreal topLeftRadius_ = -1;
    qreal topRightRadius_ = -1;
    qreal bottomRightRadius_ = -1;
    qreal bottomLeftRadius_ = -1;
    qint64 textureKey_ = 0;
};

} // namespace jorvex
