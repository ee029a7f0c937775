/*
 * Paints gradient boxes, gradient text and an animated star with QPainter. Each constructor ties
 * the item's change signal to a repaint, so setting a property is enough to draw it anew. The
 * painting itself changes no member: each call works out its shapes and colours from the
 * properties and the item's size.
 */
#include "shared/people/Painted.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <numbers>

namespace jorvex {
namespace {

constexpr qreal fullTurn = 2 * std::numbers::pi;

template <class Gradient>
Gradient withColors(Gradient gradient, const QList<QColor>& colors)
{
    // Three colours land at 0, 0.5 and 1. A single colour divides by 1 instead of 0 and fills
    // everything from its stop at 0.
    for (qsizetype index = 0; index < colors.size(); ++index)
        gradient.setColorAt(qreal(index) / qreal(std::max<qsizetype>(colors.size() - 1, 1)), colors[index]);
    return gradient;
}

QPointF polar(qreal angle, qreal distance)
{
    // The y axis points down, so growing angles run clockwise on the screen.
    return QPointF(std::cos(angle), std::sin(angle)) * distance;
}

} // namespace

GradientBox::GradientBox(QQuickItem* parent) : PaintedPicture(parent)
{
    connect(this, &GradientBox::lookChanged, this, [this] { repaint(); });
}

void GradientBox::paint(QPainter* painter)
{
    if (colors_.isEmpty())
        return;
    // With a band the colours run over its length, not over the item's, so a band that moves
    // carries its whole gradient along.
    const auto area = band_.isEmpty() ? boundingRect() : band_;
    const auto end = direction_ == Across ? area.topRight()
                     : direction_ == Down ? area.bottomLeft()
                                          : area.bottomRight();
    QBrush brush(withColors(QLinearGradient(area.topLeft(), end), colors_));
    QPainterPath shape;
    shape.addRoundedRect(boundingRect(), radius_, radius_);

    if (!band_.isEmpty()) {
        const auto centre = band_.center();
        // Points pass through these steps from last to first: the centre goes to the origin, the
        // turn is made, and the centre goes back.
        brush.setTransform(QTransform()
                               .translate(centre.x(), centre.y())
                               .rotateRadians(turn_)
                               .translate(-centre.x(), -centre.y()));
        QPainterPath band;
        band.addRect(band_);
        // The band's outline takes the same transform as the brush, so its colours stay aligned
        // with its edges. The intersection then cuts it to the rounded box.
        shape &= brush.transform().map(band);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, brush);

    if (!letter_.isEmpty()) {
        auto font = QGuiApplication::font();
        // Qt refuses a pixel size of 0, which a very low item would otherwise ask for. A height of
        // 40 gives 16.8, rounded to 17.
        font.setPixelSize(std::max(1, qRound(0.42 * height())));
        font.setWeight(QFont::Medium);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(boundingRect(), Qt::AlignCenter | Qt::TextSingleLine, letter_);
    }
}

GradientText::GradientText(QQuickItem* parent) : PaintedPicture(parent)
{
    connect(this, &GradientText::lookChanged, this, [this] { repaint(); });
}

void GradientText::paint(QPainter* painter)
{
    painter->setFont(font_);
    painter->setPen(QPen(withColors(QLinearGradient(0, 0, width(), 0), colors_), 0));
    // Wrapping wins over eliding. The spare pixel keeps a text that is wider than the item by a
    // mere fraction from losing its end.
    const auto shown =
        elides_ && !wraps_ ? QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width() + 1) : text_;
    painter->drawText(boundingRect(), wraps_ ? Qt::TextWordWrap : Qt::TextSingleLine, shown);
}

OfficialStar::OfficialStar(QQuickItem* parent) : PaintedPicture(parent)
{
    connect(this, &OfficialStar::phaseChanged, this, [this] { repaint(); });
}

void OfficialStar::paint(QPainter* painter)
{
    constexpr int corners = 12;
    constexpr int sparkles = 3;
    static const QColor deep(0x3390EC), middle(0x50A8EB), light(0x69BFF8);
    const auto radius = width() / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->translate(boundingRect().center());

    QPolygonF star;
    // Twelve corners alternate between the full radius and 0.75 of it, which makes six points.
    // Taking off a quarter turn puts the first point at the top.
    for (int corner = 0; corner < corners; ++corner)
        star << polar(fullTurn * corner / corners - fullTurn / 4, corner % 2 ? 0.75 * radius : radius);
    // The sweep narrows as it turns. Qt's runs against the clock, from the end of the sweep to its start.
    QConicalGradient sweep({}, -360 * phase_);
    // The same colour at both ends hides the seam. At phase 0.25 the stops lie at 0, 0.1875,
    // 0.375, 0.5625 and 0.75, and the rest stays deep; at phase 1 all fall on 0 and the last one,
    // deep, fills the star.
    const std::array colors{deep, middle, light, middle, deep};
    for (size_t index = 0; index < colors.size(); ++index)
        sweep.setColorAt((1 - phase_) * qreal(index) / (colors.size() - 1), colors[index]);
    painter->setBrush(sweep);
    painter->drawPolygon(star);

    painter->setBrush(QColor::fromRgbF(1, 1, 1, 0.8f));
    for (int sparkle = 0; sparkle < sparkles; ++sparkle) {
        // Size and place both run through two full cycles per phase, so the sparkles do not jump
        // when the phase goes from 1 back to 0. With a radius of 10 a sparkle grows to 1.2 at
        // most, and is left out at 0.5 or less.
        const auto size = 0.12 * radius * (0.5 + 0.5 * std::sin(sparkle + 2 * fullTurn * phase_));
        if (size > 0.5)
            painter->drawEllipse(polar((qreal(sparkle) / sparkles + 2 * phase_) * fullTurn, 0.7 * radius),
                                 size, size);
    }
}

} // namespace jorvex
