/*
 * Marks a picture up through the sheet's own drags, clicks and settings, renders the markup to an
 * image file and checks that file pixel by pixel. The picture is seeded noise, so neighbouring
 * pixels differ and even a shift by one pixel shows. Positions are written in pixels of a 280 by
 * 140 picture and turned into fractions before they reach the sheet. The tests cover where ink
 * lands, what a mask hides, how crops work with undo and redo, and how rounded corners and the
 * shadow change the output.
 */
#include "features/chat/screenshot/MarkupSheet.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

namespace jorvex {
namespace {

const QColor red("#FF3434");

// The same seed gives the same picture, so a test can call this again for the expected pixels
// instead of keeping a copy. Alpha is forced to opaque because the generator fills all 32 bits.
QImage noise(quint32 seed)
{
    QImage image(280, 140, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    }
    return image;
}

/// A sheet whose points are given in the screenshot's pixels.
struct Sheet : MarkupSheet {
    explicit Sheet(const QImage& picture = noise(1))
    {
        // PNG is lossless, so the sheet starts from exactly the pixels of the picture given.
        QBuffer png;
        picture.save(&png, "PNG");
        open(Markup::load(png.data()));
    }

    // Divides by the size of the default noise picture, so it fits only sheets of 280 by 140.
    static QPointF at(QPointF pixel) { return {pixel.x() / 280, pixel.y() / 140}; }

    void drag(Tool tool, QPointF from, QPointF to)
    {
        setProperty("tool", int(tool));
        beginDrag(at(from));
        dragTo(at(to));
        endDrag();
    }

    QImage exported() const
    {
        // The fixed format matters where whole images are compared, since QImage treats images of
        // different formats as unequal.
        return QImage::fromData(renderMarkup(markup())).convertToFormat(QImage::Format_ARGB32);
    }

    /// The box around all that differs from the plain screenshot.
    QRect inked() const
    {
        const auto image = exported();
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != markup().picture.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
};

TEST(Markup, NoTraceOfMaskedPixelsIsLeft)
{
    // Two screenshots that differ only in what the mask touches, however little, give the same file.
    const QRect touched(40, 20, 61, 41);
    auto other = noise(1);
    // The painter is a temporary, so it has finished with the image before the second sheet copies
    // it.
    QPainter(&other).drawImage(touched, noise(2), touched);
    Sheet first;
    Sheet second(other);
    for (auto* sheet : {&first, &second})
        sheet->drag(Tool::mask, {100.2, 60.1}, {40.8, 20.9});
    EXPECT_EQ(renderMarkup(first.markup()), renderMarkup(second.markup()));
    EXPECT_EQ(first.inked(), touched);
    EXPECT_EQ(first.exported().pixelColor(touched.topLeft()), red);
}

TEST(Markup, AMosaicShowsBlocksOfFourteenPixels)
{
    Sheet sheet;
    sheet.drag(Tool::mosaic, {14.5, 14.5}, {69.5, 41.5});
    const auto image = sheet.exported();
    // Columns 14 to 69 are four blocks of 14, rows 14 to 41 are two.
    EXPECT_EQ(sheet.inked(), QRect(14, 14, 56, 28));
    // Walks the diagonal of one block, x 28 to 41 and y 27 down to 14. That is column 2, row 1 of
    // the mosaic, so one mosaic pixel colours the whole block.
    for (int step = 0; step < 14; ++step)
        EXPECT_EQ(image.pixel(28 + step, 27 - step), sheet.markup().mosaic.pixel(2, 1));
    // Sizes round up so the rest gets a block too: 1920 / 14 is 137.1 and gives 138, 1080 / 14 is
    // 77.1 and gives 78.
    EXPECT_EQ(Sheet(QImage(noise(1).scaled(1920, 1080))).markup().mosaic.size(), QSize(138, 78));
}

TEST(Markup, EachToolDrawsWhereItWasUsed)
{
    // The drag goes from (50, 20) to (150, 100). The box and the oval must stay hollow or clear of
    // the corner. For the arrow, (146, 91) lies beside the shaft within the head, while (55, 30)
    // lies about as far beside it near the start, where there is no head.
    const struct {
        Tool tool;
        QPoint on;
        QPoint off;
    } cases[] = {
        {Tool::pen, {100, 60}, {141, 68}},
        {Tool::box, {50, 99}, {100, 60}},
        {Tool::oval, {100, 20}, {50, 20}},
        {Tool::arrow, {146, 91}, {55, 30}},
    };
    for (const auto& [tool, on, off] : cases) {
        Sheet sheet;
        sheet.drag(tool, {50, 20}, {150, 100});
        EXPECT_EQ(sheet.exported().pixelColor(on), red) << int(tool);
        EXPECT_EQ(sheet.exported().pixel(off), noise(1).pixel(off)) << int(tool);
    }

    Sheet dot;
    dot.setProperty("strokeWidth", 10);
    dot.click(Sheet::at({70, 70}));
    // A click without a drag leaves a dot as wide as the stroke: 10 pixels around 70, so 65 to 74.
    EXPECT_EQ(dot.inked(), QRect(65, 65, 10, 10));

    Sheet middle;
    Sheet corner;
    middle.addText({0.1, 0.1}, "Hello\n你好");
    // Text placed at the very corner is moved back inside rather than cut, so it keeps the size it
    // has elsewhere, give or take a pixel of smoothing.
    corner.addText({1, 1}, "Hello\n你好");
    EXPECT_NEAR(corner.inked().width(), middle.inked().width(), 1);
    EXPECT_NEAR(corner.inked().height(), middle.inked().height(), 1);
    EXPECT_GT(corner.inked().right(), 270);
}

TEST(Markup, TheLastCropCountsAndANewMarkEndsRedo)
{
    Sheet sheet;
    sheet.drag(Tool::crop, {10.2, 20.3}, {110.2, 70.3});
    // The end lies outside the picture and is held to its edge: 280 - 200 by 140 - 100 leaves 80
    // by 40.
    sheet.drag(Tool::crop, {200, 100}, {900, 900});
    // A crop one pixel high and a mere click are both ignored. They add no undo step either, as
    // the single undo below already returns to the first crop.
    sheet.drag(Tool::crop, {0, 5}, {100, 6});
    sheet.click({0.5, 0.5});
    EXPECT_EQ(sheet.exported().size(), QSize(80, 40));
    sheet.undo();
    EXPECT_EQ(sheet.exported(), noise(1).copy(10, 20, 100, 50).convertToFormat(QImage::Format_ARGB32));
    sheet.redo();
    EXPECT_EQ(sheet.exported().size(), QSize(80, 40));
    sheet.undo();
    // Even a box without extent is a new mark, and it drops the crop that was waiting to be
    // redone.
    sheet.drag(Tool::box, {5, 5}, {5, 5});
    EXPECT_FALSE(sheet.canRedo());
}

TEST(Markup, CornersAreCutAndTheShadowFallsOutside)
{
    Sheet sheet;
    sheet.setRadius(10);
    EXPECT_EQ(sheet.exported().size(), QSize(280, 140));
    EXPECT_EQ(sheet.exported().pixel(0, 0), 0u);
    // The arc of radius 10 ends here, so the pixel keeps its full colour.
    EXPECT_EQ(sheet.exported().pixel(10, 0), noise(1).pixel(10, 0));

    sheet.setShadow(true);
    const auto image = sheet.exported();
    // The shadow adds 24 pixels on each side: 280 + 48 by 140 + 48. Source pixel (100, 139)
    // therefore moves to (124, 163), the last row of the picture.
    EXPECT_EQ(image.size(), QSize(328, 188));
    EXPECT_EQ(image.pixel(124, 163), noise(1).pixel(100, 139));
    // Row 168 is five rows below the picture and row 19 is five above it. The shadow must be
    // clearly weaker above, which means it falls downwards.
    EXPECT_NEAR(qAlpha(image.pixel(124, 168)), 115 / 2, 4);
    EXPECT_LT(qAlpha(image.pixel(124, 19)), 115 / 4);
    EXPECT_EQ(image.pixel(0, 0), 0u);
}

} // namespace
} // namespace jorvex
