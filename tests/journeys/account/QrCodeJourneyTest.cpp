/*
 * Saves and copies a user's QR code and checks the pictures by scanning them. The decoded text is
 * compared with the payload that the client's own builder makes for the user's id, so a picture
 * passes only if a reader gets that payload out of it. One journey saves through a scripted
 * chooser, another through the drawn dialog, which needs its target folder made beforehand.
 */
#include "core/utils/QrPayload.h"
#include "journeys/account/AccountJourney.h"
#include "support/files/DrawnFileDialog.h"
#include "support/files/ScriptedFileChooser.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <ZXing/ReadBarcode.h>

namespace jorvex {
namespace {

using QrCodeJourney = AccountJourney;

QString decoded(const QImage& picture)
{
    // The reader is told to expect one byte of luminance per pixel, hence the conversion. The line
    // length is passed too because QImage pads its lines to four bytes. The view borrows these
    // pixels, so image must outlive the read.
    const auto image = picture.convertToFormat(QImage::Format_Grayscale8);
    const auto result = ZXing::ReadBarcode({image.constBits(), image.width(), image.height(),
                                            ZXing::ImageFormat::Lum, int(image.bytesPerLine())},
                                           ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    return QString::fromStdWString(result.text());
}

TEST_F(QrCodeJourney, TheOwnCodeIsSavedAndCopiedAsAPictureThatScans)
{
    auto& chooser = ScriptedFileChooser::install();
    signIn("alice");
    setTheme(ThemeMode::dark);
    click("rail > " + localized("nav_self"));
    click("meMenu > My QR code");
    item("MyQrCodePage > Alice");
    item("MyQrCodePage > Jorvex ID: " + server.user("alice").shortId);
    screenshots("my-qr-code");

    // A cancelled dialog writes nothing and says nothing.
    click("qrSave");
    // The button is enabled again once the cancelled save is over; the next click needs that.
    EXPECT_EVENTUALLY(item("qrSave").isEnabled(), true);
    chooser.saveTarget = scratchPath("mine.png");
    click("qrSave");
    item("QR code saved");
    EXPECT_EQ(chooser.suggestedNames.last(), "jorvex-qr.png");
    const QImage saved(chooser.saveTarget);
    // Three pixels to a point, and white in the dark theme too.
    EXPECT_EQ(saved.width(), 3 * qRound(item("qrCard").width()));
    // Row 6 is two points below the card's top edge at three pixels to a point.
    EXPECT_EQ(saved.pixelColor(saved.width() / 2, 6), QColor(Qt::white));
    EXPECT_EQ(decoded(saved), buildUserQrPayload(server.userId("alice")));

    click("qrCopy");
    EXPECT_EVENTUALLY(decoded(QGuiApplication::clipboard()->image()),
                      buildUserQrPayload(server.userId("alice")));
}

TEST_F(QrCodeJourney, TheOwnCodeIsSavedUnderTheNameTypedInTheDrawnDialog)
{
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > My QR code");
    QDir(scratchPath("")).mkpath("codes");
    const struct {
        AppLanguage language;
        QString typed;
        QString told;
    } cases[] = {{AppLanguage::zhCN, "我的二维码", "二维码已保存"},
                 {AppLanguage::en, "my code", "QR code saved"}};
    for (const auto& [language, typed, told] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // The language comes first, since the label of the save button and the message are looked
        // up in it.
        setLanguage(language);
        click("qrSave");
        openDrawnDialogFolder(window(), scratchPath("codes"));
        item("codes");
        fill("fileNameTextField", typed);
        screenshot("qr-save-dialog-" + languageCode(language));
        // The drawn dialog gave the typed name as an address of no file, which was taken for a cancel.
        click(localized("save"));
        item(told);
        // The typed name has no suffix; the saved file must have gained ".png".
        const QImage saved(scratchPath("codes/" + typed + ".png"));
        EXPECT_EQ(decoded(saved), buildUserQrPayload(server.userId("alice")));
    }
}

TEST_F(QrCodeJourney, TheShareAppCardCarriesTheDownloadAddress)
{
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > Share app");
    // The card opens in the same page as the user's own code, so its caption tells the two apart.
    item("MyQrCodePage > Scan to download the app");
    screenshots("share-app");
}

} // namespace
} // namespace jorvex
