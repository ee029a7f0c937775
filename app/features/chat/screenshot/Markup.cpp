/*
 * Draws a screenshot with its marks, and exports the result as a PNG. Marks hold fractions of the
 * picture's sides, so the same list serves a small preview and the full-size export. paintMarkup
 * scales the painter to the screenshot's pixels and lets drawMark choose the routine for each
 * mark, in list order, so later marks lie on top. The preview gets its crop shading or its edges
 * there, while renderMarkup cuts out the crop and finishes the edges itself.
 */
#include "features/chat/screenshot/Markup.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace jorvex {
namespace {

constexpr int mosaicBlock = 14;
constexpr qreal arrowHeadAngle = 0.5;
constexpr qreal arrowHeadInWidths = 5;
constexpr int cropShadeAlpha = 138;
constexpr int shadowAlpha = 115;
constexpr int exportPadding = 24;

// A shadow: how far it is shifted down, and the standard deviation of its blur, both in pixels.
struct Blur {
    int drop;
    int sigma;
};
constexpr Blur previewShadow{3, 6};
constexpr Blur exportShadow{4, 8};
// Ties the room that the canvas leaves to the shadow drawn in it: 3 down plus three deviations of
// 6 make 21. Change one and the other must follow.
static_assert(previewShadow.drop + 3 * previewShadow.sigma == previewShadowReach);

QPointF scaled(QPointF point, QSizeF canvas)
{
    return {point.x() * canvas.width(), point.y() * canvas.height()};
}

void drawStroke(QPainter& painter, const Mark& mark, QSizeF size)
{
    QPolygonF line;
    for (const auto point : mark.points)
        line.append(scaled(point, size));
    // A null rectangle means that all points coincide, as after a click. A polyline would then
    // show nothing, so a dot as wide as the stroke is filled instead. A straight horizontal or
    // vertical line still has a length and is not null.
    if (!line.boundingRect().isNull())
        return painter.drawPolyline(line);
    QPainterPath dot;
    dot.addEllipse(line.first(), mark.width / 2, mark.width / 2);
    painter.fillPath(dot, mark.color);
}

void drawArrow(QPainter& painter, const Mark& mark, QSizeF size)
{
    const QLineF shaft(scaled(mark.points.first(), size), scaled(mark.points.last(), size));
    // The head is five widths long but never longer than the shaft: at width 3 it measures 15, and
    // on a shaft of 10 it shrinks to 10.
    const qreal head = std::min(shaft.length(), arrowHeadInWidths * mark.width);
    const qreal direction = std::atan2(shaft.dy(), shaft.dx());
    painter.drawLine(shaft);
    for (const qreal angle : {direction + arrowHeadAngle, direction - arrowHeadAngle})
        painter.drawLine(shaft.p2(), shaft.p2() - head * QPointF(std::cos(angle), std::sin(angle)));
}

void drawText(QPainter& painter, const Mark& mark, QSizeF size)
{
    QFont font;
    font.setPixelSize(qRound(mark.width * 3 + 14));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Measured at the full canvas width, where long lines wrap, and with a height too large to
    // limit the text.
    const auto extent = painter.boundingRect(QRectF(0, 0, size.width(), INT_MAX / 64), mark.text, option);
    const auto wanted = scaled(mark.points.first(), size);
    // Shifts the text back inside the canvas: 150 wide and wanted at 320 on a canvas of 400, it
    // starts at 250. The outer max wins when the text is larger than the canvas, so its beginning
    // stays visible.
    const QPointF corner(std::max(0.0, std::min(wanted.x(), size.width() - extent.width())),
                         std::max(0.0, std::min(wanted.y(), size.height() - extent.height())));
    // Uses the width it was measured with, or the lines could wrap differently.
    painter.drawText(QRectF(corner, QSizeF(size.width(), extent.height())), mark.text, option);
}

/// Replaces whole pixels, because a blended edge would keep a trace of what it hides.
void drawCover(QPainter& painter, const Mark& mark, const Markup& markup)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
    // Rounds outwards, so pixels that the rectangle touches only in part are covered too.
    const auto area = mark.rect(markup.size).toAlignedRect();
    if (mark.tool == Tool::mask) {
        painter.fillRect(area, mark.color);
        return;
    }
    painter.setClipRect(area, Qt::IntersectClip);
    // The mosaic is stretched over the whole picture and the clip shows a part of it, so the
    // blocks of overlapping marks line up. With smoothing off, each of its pixels becomes a flat
    // block.
    painter.drawImage(QRect({}, markup.size), markup.mosaic);
}

void drawMark(QPainter& painter, const Mark& mark, const Markup& markup)
{
    painter.setPen(QPen(mark.color, mark.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (mark.tool) {
    case Tool::pen:
        return drawStroke(painter, mark, markup.size);
    case Tool::box:
        return painter.drawRect(mark.rect(markup.size));
    case Tool::oval:
        return painter.drawEllipse(mark.rect(markup.size));
    case Tool::arrow:
        return drawArrow(painter, mark, markup.size);
    case Tool::text:
        return drawText(painter, mark, markup.size);
    case Tool::mask:
    case Tool::mosaic:
        return drawCover(painter, mark, markup);
    // A crop leaves no ink; paintMarkup shades around it and renderMarkup cuts to it.
    case Tool::crop:
        return;
    }
}

void shadeAround(QPainter& painter, const QRectF& crop, const QRectF& canvas)
{
    // Under the path's default odd-even rule the inner rectangle becomes a hole, which leaves the
    // crop unshaded.
    QPainterPath outside;
    outside.addRect(canvas);
    outside.addRect(crop);
    painter.fillPath(outside, QColor(0, 0, 0, cropShadeAlpha));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(crop);
}

/// Erases the corners of what is drawn; a clip would leave them jagged. Then lays the shadow beneath it, as
/// rings that fade the way a blurred edge does.
void finishEdges(QPainter& painter, const QRectF& area, qreal radius, std::optional<Blur> shadow)
{
    radius = std::min({radius, area.width() / 2, area.height() / 2});
    if (radius > 0) {
        QPainterPath corners;
        // One pixel larger than the area, so that the fringe of a smoothed edge is erased along
        // with the corners.
        corners.addRect(area.adjusted(-1, -1, 1, 1));
        corners.addRoundedRect(area, radius, radius);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(corners, Qt::black);
    }
    if (!shadow)
        return;
    // Paints beneath what is there, so the rings show only where the picture is transparent. This
    // has to follow the erasing, or the corners would get no shadow.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    // Starts inside the shadow's edge because the shadow is shifted down: with a drop of 4, a band
    // of 4 pixels below the picture belongs to its interior. Beyond three deviations almost
    // nothing is left to draw.
    for (int ring = -shadow->drop - 1; ring < 3 * shadow->sigma; ++ring) {
        const qreal reach = ring + 0.5;
        const qreal density = std::erfc(reach / (shadow->sigma * std::numbers::sqrt2)) / 2;
        const qreal curve = std::max(0.0, radius + reach);
        painter.setPen(QPen(QColor(0, 0, 0, qRound(shadowAlpha * density)), 1));
        painter.drawRoundedRect(area.translated(0, shadow->drop).adjusted(-reach, -reach, reach, reach),
                                curve, curve);
    }
}

std::optional<Blur> shadowOf(const Markup& markup, Blur blur)
{
    return markup.shadow ? std::optional(blur) : std::nullopt;
}

} // namespace

QRectF Mark::rect(QSizeF canvas) const
{
    // Normalized, so a drag up or to the left gives the same rectangle as its reverse.
    return QRectF(scaled(points.first(), canvas), scaled(points.last(), canvas)).normalized();
}

Markup Markup::load(const QByteArray& png)
{
    const auto picture = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    // Rounds up, so a remainder gets a block of its own: 14 pixels make one block, 15 make two.
    const auto blocks = [](int pixels) { return (pixels + mosaicBlock - 1) / mosaicBlock; };
    return {picture.size(), picture,
            picture.scaled(blocks(picture.width()), blocks(picture.height()), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation)};
}

std::optional<QRectF> Markup::crop(QSizeF canvas) const
{
    // Searches from the end, so a newer crop replaces an older one, which counts again once the
    // newer is undone.
    const auto last =
        std::find_if(marks.rbegin(), marks.rend(), [](const Mark& mark) { return mark.tool == Tool::crop; });
    return last == marks.rend() ? std::nullopt : std::optional(last->rect(canvas));
}

void paintMarkup(QPainter& painter, const Markup& markup, QSizeF canvas, bool exporting)
{
    const QRectF area({}, canvas);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(area, markup.picture);
    for (const auto& mark : markup.marks) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        // From here on a mark is drawn in the screenshot's pixels: at half size, a stroke of width
        // 4 appears 2 wide. The clip above is set first, as it is given in canvas units.
        painter.scale(canvas.width() / markup.size.width(), canvas.height() / markup.size.height());
        drawMark(painter, mark, markup);
        painter.restore();
    }
    if (!exporting) {
        if (const auto crop = markup.crop(canvas))
            shadeAround(painter, *crop, area);
        else
            finishEdges(painter, area, markup.radius * canvas.width() / markup.size.width(),
                        shadowOf(markup, previewShadow));
    }
    painter.restore();
}

QByteArray renderMarkup(const Markup& markup)
{
    // On whole pixels, or the picture would be resampled and blur.
    const auto exact = markup.crop(markup.size).value_or(QRectF({}, markup.size));
    // Position and size are rounded separately and can overshoot: left 10.5 and width 89.5 in a
    // picture 100 wide become 11 and 90, which ends at 101. The intersection cuts that back.
    const auto kept = QRect(exact.topLeft().toPoint(), exact.size().toSize()) & QRect({}, markup.size);
    const int padding = markup.shadow ? exportPadding : 0;

    QImage image(kept.size() + QSize(2 * padding, 2 * padding), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(QPoint(padding, padding) - kept.topLeft());
    painter.setClipRect(kept);
    paintMarkup(painter, markup, markup.size, true);
    // The shadow falls outside the kept area, so the clip has to go before the edges are finished.
    // Smoothing is set again because paintMarkup restored the painter.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    finishEdges(painter, kept, markup.radius, shadowOf(markup, exportShadow));
    painter.end();

    QBuffer png;
    if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return png.data();
}

} // namespace jorvex
