#pragma once

#include "shared/views/paint/PaintedPicture.h"

#include <QFont>

// What the views of people cannot draw with rectangles. These paint for themselves, because the software
// renderer has no shaders.
namespace jorvex {

/// A rounded rectangle that is filled with evenly spaced colours, wholly or within a band.
class GradientBox : public PaintedPicture {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QColor> colors MEMBER colors_ NOTIFY lookChanged)
    Q_PROPERTY(Direction direction MEMBER direction_ NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY lookChanged)
    Q_PROPERTY(QRectF band MEMBER band_ NOTIFY lookChanged)
    /// Turns the band about its centre, in radians.
    Q_PROPERTY(qreal turn MEMBER turn_ NOTIFY lookChanged)
    /// Drawn in white in the middle, 0.42 of the height tall: the initial of a placeholder avatar.
    Q_PROPERTY(QString letter MEMBER letter_ NOTIFY lookChanged)

public:
    enum Direction { Diagonal, Across, Down };
    Q_ENUM(Direction)

    explicit GradientBox(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    QList<QColor> colors_;
    Direction direction_ = Diagonal;
    qreal radius_ = 0;
    QRectF band_;
    qreal turn_ = 0;
    QString letter_;
};

/// Text in a gradient that runs across the item. One line is elided; several are wrapped.
class GradientText : public PaintedPicture {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY lookChanged)
    Q_PROPERTY(QFont font MEMBER font_ NOTIFY lookChanged)
    Q_PROPERTY(QList<QColor> colors MEMBER colors_ NOTIFY lookChanged)
    Q_PROPERTY(bool wraps MEMBER wraps_ NOTIFY lookChanged)
    Q_PROPERTY(bool elides MEMBER elides_ NOTIFY lookChanged)

public:
    explicit GradientText(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    QString text_;
    QFont font_;
    QList<QColor> colors_;
    bool wraps_ = false;
    bool elides_ = false;
};

/// The six-pointed star of official accounts, with its turning light and three sparkles.
class OfficialStar : public PaintedPicture {
    Q_OBJECT
    QML_ELEMENT
    /// From 0 to 1 in one turn.
    Q_PROPERTY(qreal phase MEMBER phase_ NOTIFY phaseChanged)

public:
    explicit OfficialStar(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void phaseChanged();

private:
    qreal phase_ = 0;
};

} // namespace jorvex
