#include "shared/qr/qrcodec/QrCodec.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

void jorvex_encode_qr(const QString& text, QImage& modules)
{
    constexpr int mediumCorrection = 4;
    try {
        const auto matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                .setEncoding(ZXing::CharacterSet::UTF8)
                                .setEccLevel(mediumCorrection)
                                .setMargin(0)
                                .encode(text.toStdWString(), 0, 0);
        modules = QImage(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < matrix.height(); ++y) {
            for (int x = 0; x < matrix.width(); ++x)
                modules.scanLine(y)[x] = matrix.get(x, y) ? 0 : 255;
        }
    } catch (const std::exception&) {
        modules = {};
    }
}
