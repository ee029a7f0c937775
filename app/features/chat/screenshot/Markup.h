#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include <optional>

class QPainter;

namespace jorvex {

enum class Tool { pen, box, oval, arrow, text, mask, mosaic, crop };

/// One thing drawn on a screenshot.
struct Mark {
    Tool tool = Tool::pen;
    QColor color;
    /// In the screenshot's pixels; of a text it sets the size.
    qreal width = 0;
    /// At least one, as fractions of the screenshot's sides. The first and the last span the rectangle.
    QList<QPointF> points;
    QString text;

    QRectF rect(QSizeF canvas) const;
};

/// A screenshot with all that was done to it. Copies share the pixels.
struct Markup {
    /// Decodes a PNG, and blocks; the result is null when that fails.
    static Markup load(const QByteArray& png);

    /// The screenshot's size in pixels.
    QSize size;
    /// It is stretched over the canvas, so a preview may swap in a copy of its own size.
    QImage picture;
    /// One pixel for each block of a mosaic.
    QImage mosaic;
    QList<Mark> marks;
    qreal radius = 0;
    bool shadow = false;

    bool isNull() const { return picture.isNull(); }
    bool isUntouched() const { return marks.isEmpty() && radius == 0 && !shadow; }
    /// The rectangle of the last crop mark.
    std::optional<QRectF> crop(QSizeF canvas) const;
};

/// How far the preview's shadow reaches beyond the canvas.
inline constexpr int previewShadowReach = 21;

/// Draws the screenshot and its marks over a canvas at the painter's origin, for the screen and the export
/// alike. The screen also gets the shading around a crop, or else the corners and the shadow.
void paintMarkup(QPainter& painter, const Markup& markup, QSizeF canvas, bool exporting = false);

/// The finished picture as a PNG: cropped, with its corners and shadow. It blocks, and throws on failure.
QByteArray renderMarkup(const Markup& markup);

} // namespace jorvex
