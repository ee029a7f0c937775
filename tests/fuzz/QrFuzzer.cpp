#include "core/router/Address.h"
#include "features/chat/cards/IdentityCards.h"
#include "features/chat/tools/scanner/ScannedCode.h"
#include "fuzz/Fuzzing.h"
#include "shared/qr/QrCode.h"

#include <QImage>

namespace jorvex {
namespace {

/// The code drawn as a screen or a photo shows it: a few pixels a module, in a quiet zone.
QImage printed(const QImage& modules)
{
    constexpr int scale = 4;
    constexpr int margin = 4 * scale;
    QImage page(modules.size() * scale + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    page.fill(Qt::white);
    const auto drawn = modules.convertToFormat(QImage::Format_RGB32).scaled(modules.size() * scale);
    for (int y = 0; y < drawn.height(); ++y)
        std::ranges::copy_n(reinterpret_cast<const QRgb*>(drawn.constScanLine(y)), drawn.width(),
                            reinterpret_cast<QRgb*>(page.scanLine(y + margin)) + margin);
    return page;
}

/// What the scanner does with the texts of one picture, up to the request that it would make.
void act(const QStringList& texts)
{
    static const QUrl download("https://www.jorvex.example");
    const auto code = readScannedCode(texts, download);
    if (code.kind == ScannedCode::Kind::download)
        promise(code.address == download, "only the download address opens the browser");
    if (code.kind != ScannedCode::Kind::code)
        return;
    const auto& id = code.payload.id;
    promise(!id.isEmpty() && id.size() <= maxScannedIdLength && id != "." && id != "..",
            "a scanned id names something");
    const Address address(makeAddress({"desktop-login", id}));
    promise(address.segments == QStringList{"desktop-login", id}, "a scanned id stays one segment");
    if (const auto token = groupInviteToken("group:" + id))
        promise(!token->isEmpty(), "an invitation has a token");
}

} // namespace

/// A picture that the scanner was given, or the text of a code in one. Pictures are what Qt reads.
void fuzz(const QByteArray& input)
{
    QImage picture;
    if (picture.loadFromData(input)) {
        act(decodeQrTexts(picture));
        return;
    }
    const auto text = QString::fromUtf8(input);
    const auto modules = encodeQr(text);
    if (modules.isNull()) {
        act({text});
        return;
    }
    const auto texts = decodeQrTexts(printed(modules));
    promise(texts == QStringList{text}, "a code reads back as the text it was made of");
    act(texts);
}

} // namespace jorvex
