/*
 * Wraps ZXing behind two plain C functions, which can be found by name in the built library.
 * Results go into the caller's objects, and standard exceptions are caught here and become an
 * empty result, so callers cannot tell a failure from finding nothing.
 */
#include "shared/qr/qrcodec/QrCodec.h"

// Results' texts as UTF-8, as the library's next version gives them anyway.
#define ZX_USE_UTF8

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

void jorvex_encode_qr(const QString& text, QImage& modules)
{
    constexpr int mediumCorrection = 4;
    try {
        // Asking for a size of 0 by 0 without a margin yields the smallest matrix, one cell a
        // module.
        const auto matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                .setEncoding(ZXing::CharacterSet::UTF8)
                                .setEccLevel(mediumCorrection)
                                .setMargin(0)
                                .encode(text.toStdWString(), 0, 0);
        modules = QImage(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
        // QImage pads its rows to multiples of four bytes, so each row is reached through scanLine
        // and not by counting on from the last.
        for (int y = 0; y < matrix.height(); ++y) {
            for (int x = 0; x < matrix.width(); ++x)
                modules.scanLine(y)[x] = matrix.get(x, y) ? 0 : 255;
        }
    } catch (const std::exception&) {
        modules = {};
    }
}

void jorvex_decode_qr(const QImage& picture, QStringList& texts)
{
    texts.clear();
    const auto grey = picture.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return;
    try {
        // The view only points at the pixels, so `grey` must outlive the reading. The row length
        // is passed because of the padding: a picture 30 pixels wide has rows of 32 bytes.
        const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                    int(grey.bytesPerLine()));
        const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
        for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
            // Codes that were found but not read properly are left out.
            if (result.isValid())
                texts.append(QString::fromStdString(result.text()));
        }
    } catch (const std::exception&) {
        // A failure midway also drops the texts already gathered, so the list is never a partial
        // one.
        texts.clear();
    }
}
