/*
 * Checks QR codes by a round trip: texts are encoded, painted into one picture and read back from
 * it. Pictures without a code, among them an empty one and fixed noise, must give an empty list.
 */
#include "shared/qr/QrCode.h"
#include "support/Testing.h"

#include <QPainter>

namespace jorvex {
namespace {

/// The codes side by side on white, each at eight pixels a module with a quiet zone around it.
QImage pictureOf(const QStringList& texts)
{
    QList<QImage> codes;
    for (const auto& text : texts)
        codes.append(encodeQr(text));
    int width = 0, height = 0;
    for (const auto& code : codes) {
        // Four modules of margin on both sides, at eight pixels each. A code of 21 modules takes
        // (21 + 8) * 8 = 232 pixels and starts 32 pixels in.
        width += (code.width() + 8) * 8;
        height = std::max(height, (code.height() + 8) * 8);
    }
    // The minimum keeps the picture paintable when no text is given; an image of width 0 would be
    // null.
    QImage picture(std::max(width, 64), std::max(height, 64), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    int x = 0;
    for (const auto& code : codes) {
        painter.drawImage(x + 32, 32, code.scaled(code.size() * 8));
        x += (code.width() + 8) * 8;
    }
    return picture;
}

TEST(Qr, WhatIsEncodedReadsBackEachCodeOfAPicture)
{
    // The escapes must come back as they are, not decoded.
    const QString group = "zunaro://group/..%2Fchat%2Fclear-both%3F";
    EXPECT_THAT(decodeQrTexts(pictureOf({group})), ElementsAre(group));
    EXPECT_THAT(decodeQrTexts(pictureOf({"周末见 👋"})), ElementsAre("周末见 👋"));
    EXPECT_THAT(decodeQrTexts(pictureOf({"zunaro://user/1", "zunaro://login/abc"})),
                UnorderedElementsAre("zunaro://user/1", "zunaro://login/abc"));

    const QString long_(2000, 'x');
    EXPECT_THAT(decodeQrTexts(pictureOf({long_})), ElementsAre(long_));
    // The largest QR code holds 2953 bytes, so 2000 letters fit and 10,000 give a null image.
    EXPECT_TRUE(encodeQr(QString(10'000, 'x')).isNull());
}

TEST(Qr, APictureWithoutACodeReadsAsNothing)
{
    EXPECT_THAT(decodeQrTexts(pictureOf({})), IsEmpty());
    EXPECT_THAT(decodeQrTexts({}), IsEmpty());
    QImage noise(300, 300, QImage::Format_Grayscale8);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = uchar((x * 7919 + y * 104729) % 251);
    EXPECT_THAT(decodeQrTexts(noise), IsEmpty());
}

} // namespace
} // namespace jorvex
