/*
 * Shows a text as a QR code and reads codes from pictures, with the codec's functions looked up by
 * name in a separate library at run time. Setting the payload encodes it once, and painting only
 * scales the kept modules.
 */
#include "shared/qr/QrCode.h"

#include "core/platform/DataLibrary.h"
#include "shared/qr/qrcodec/QrCodec.h"

#include <QPainter>

namespace jorvex {

QImage encodeQr(const QString& text)
{
    QImage modules;
    if (text.isEmpty())
        return modules;
    // Without the library the image stays null, just as for a text that cannot be encoded. The
    // cast takes its type from the codec's header, which must match the library's.
    if (const auto encode = resolveInDataLibrary("qrcodec", "jorvex_encode_qr"))
        reinterpret_cast<decltype(&jorvex_encode_qr)>(encode)(text, modules);
    return modules;
}

QStringList decodeQrTexts(const QImage& picture)
{
    QStringList texts;
    if (picture.isNull())
        return texts;
    if (const auto decode = resolveInDataLibrary("qrcodec", "jorvex_decode_qr"))
        reinterpret_cast<decltype(&jorvex_decode_qr)>(decode)(picture, texts);
    return texts;
}

void QrCode::setPayload(const QString& payload)
{
    if (std::exchange(payload_, payload) == payload)
        return;
    modules_ = encodeQr(payload);
    update();
    emit payloadChanged();
}

void QrCode::paint(QPainter* painter)
{
    if (modules_.isNull())
        return;
    const auto density = painter->deviceTransform().m11();
    const auto room = (size() * density).toSize();
    const int fitting = std::min(room.width(), room.height());
    // Rounds down to a multiple of the module count: 29 modules in 200 pixels give 174, six pixels
    // each. With less than a pixel per module the code is shrunk to fit instead.
    const int side = fitting < modules_.width() ? fitting : fitting - fitting % modules_.width();
    // Undoes the device's scale, so that the numbers below are device pixels.
    painter->scale(1 / density, 1 / density);
    painter->drawImage((room.width() - side) / 2, (room.height() - side) / 2, modules_.scaled(side, side));
}

} // namespace jorvex
