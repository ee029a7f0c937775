#include "shared/views/paint/Shadow.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace jorvex {
namespace {

struct Painted {
    QQuickItem card;
    Shadow shadow;
    QImage picture;

    Painted(int blur, qreal offset)
    {
        card.setSize({100, 40});
        shadow.setProperty("blur", blur);
        shadow.setProperty("offset", offset);
        shadow.setProperty("color", QColor(0, 0, 0, 200));
        shadow.setProperty("radius", 8);
        shadow.setParentItem(&card);
        picture = QImage(shadow.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        shadow.paint(&painter);
    }

    /// The shadow's alpha at a point given in the card's coordinates.
    int alphaAt(qreal x, qreal y) const
    {
        return qAlpha(picture.pixel(shadow.mapFromItem(&card, QPointF(x, y)).toPoint()));
    }
};

TEST(Shadow, FadesOutwardAroundItsItemAndFollowsItsSize)
{
    Painted painted(8, 0);
    EXPECT_EQ(painted.shadow.position(), QPointF(-8, -8));
    EXPECT_EQ(painted.shadow.size(), QSizeF(116, 56));
    // Rings of two pixels each, from the card's right edge outward, fainter each time.
    int before = 256;
    for (const qreal x : {101.0, 103.0, 105.0, 107.0}) {
        const int alpha = painted.alphaAt(x, 20);
        EXPECT_GT(alpha, 0) << x;
        EXPECT_LT(alpha, before) << x;
        before = alpha;
    }
    // Nothing on the card itself, beyond the first ring's band.
    EXPECT_EQ(painted.alphaAt(50, 20), 0);

    painted.card.setWidth(200);
    EXPECT_EQ(painted.shadow.width(), 216);
}

TEST(Shadow, FallsBelowItsItemByItsOffset)
{
    Painted painted(4, 3);
    EXPECT_EQ(painted.shadow.position(), QPointF(-4, -1));
    // The strip that the offset bares under the card is the darkest; above the card the shadow reaches less
    // far.
    EXPECT_GT(painted.alphaAt(50, 41.5), painted.alphaAt(50, -1.5));
    EXPECT_GT(painted.alphaAt(50, 44.5), 0);
    EXPECT_EQ(painted.alphaAt(50, -3.5), 0);
}

} // namespace
} // namespace jorvex
