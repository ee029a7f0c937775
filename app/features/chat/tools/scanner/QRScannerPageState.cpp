#include "features/chat/tools/scanner/QRScannerPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/router/Address.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/session/AuthService.h"
#include "features/chat/cards/IdentityCards.h"
#include "features/chat/screenshot/Screenshot.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/FileChooser.h"
#include "shared/qr/QrCode.h"

#include <QFile>
#include <QImage>

namespace jorvex {
namespace {

QString unrecognisedText()
{
    return pickText("无法识别", "無法識別", "Unable to recognize QR code");
}

QString failedText()
{
    return pickText("识别失败，请重试", "識別失敗，請重試", "Could not scan. Please try again.");
}

/// Pictures are decoded away from the UI thread; a file that is no picture decodes to no code.
QStringList decodePicture(const QByteArray& bytes)
{
    QImage picture;
    picture.loadFromData(bytes);
    return picture.isNull() ? QStringList() : decodeQrTexts(picture);
}

} // namespace

Task<> QRScannerPageState::runScan(Source source)
{
    if (processing_)
        co_return;
    processing_ = true;
    emit changed();
    try {
        co_await (this->*source)();
    } catch (const std::exception&) {
        AppSnackBar::plain(failedText());
    }
    processing_ = false;
    emit changed();
}

Task<> QRScannerPageState::pickFile()
{
    const auto files = co_await fileChooserProvider().pickFiles(
        {.extensions = {"png", "jpg", "jpeg", "bmp", "gif", "webp"}});
    if (files.isEmpty())
        co_return;
    const auto bytes = co_await inBackground([path = files.front()] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    });
    co_await scanPicture(bytes);
}

Task<> QRScannerPageState::readClipboard()
{
    const auto bytes = co_await readDesktopImage();
    if (bytes.isEmpty()) {
        AppSnackBar::plain(
            pickText("剪贴板中没有图片", "剪貼簿中沒有圖片", "There is no picture on the clipboard"));
        co_return;
    }
    co_await scanPicture(bytes);
}

Task<> QRScannerPageState::captureRegion()
{
    const auto png = co_await captureDesktopRegion();
    if (!png.isEmpty())
        co_await scanPicture(png);
}

Task<> QRScannerPageState::scanPicture(QByteArray bytes)
{
    const auto texts = co_await inBackground([bytes] { return decodePicture(bytes); });
    co_await act(readScannedCode(texts));
}

Task<> QRScannerPageState::act(ScannedCode code)
{
    switch (code.kind) {
    case ScannedCode::Kind::none:
    case ScannedCode::Kind::unrecognised:
        AppSnackBar::plain(unrecognisedText());
        co_return;
    case ScannedCode::Kind::several:
        AppSnackBar::plain(
            pickText("图片中有多个二维码，请选择只含一个二维码的图片",
                     "圖片中有多個二維碼，請選擇只含一個二維碼的圖片",
                     "This picture holds more than one QR code. Choose one with a single code."));
        co_return;
    case ScannedCode::Kind::code:
        break;
    }
    const auto& id = code.payload.id;
    switch (code.payload.type) {
    case ZunaroQrType::login:
        co_await confirmDesktopLogin(id);
        break;
    case ZunaroQrType::group:
        co_await joinGroup(id);
        break;
    case ZunaroQrType::user:
        openProfile(id);
        break;
    }
}

Task<> QRScannerPageState::confirmDesktopLogin(QString ticket)
{
    const auto approved = co_await router().push(makeAddress({"desktop-login", ticket}));
    if (approved.toBool()) {
        AppSnackBar::plain(pickText("已确认登录桌面设备", "已確認登入桌面裝置", "Desktop login approved"));
        close();
    }
}

Task<> QRScannerPageState::joinGroup(QString token)
{
    // A group code carries the group's invitation; the card's own rule says which tokens can be one.
    const auto card = "group:" + token;
    if (!groupInviteToken(card)) {
        AppSnackBar::plain(unrecognisedText());
        co_return;
    }
    // Once the group opens in the shell, the scanner has done its work.
    const auto opened = std::make_shared<bool>(false);
    const auto watch =
        connect(&desktopSelectionProvider(), &DesktopSelection::changed, this, [opened] { *opened = true; });
    co_await openGroupCard(this, card);
    disconnect(watch);
    if (*opened)
        close();
}

void QRScannerPageState::openProfile(const QString& id)
{
    if (id == authServiceProvider().userId()) {
        AppSnackBar::plain(pickText("这是你自己的二维码", "這是你自己的二維碼", "This is your own QR code"));
        return;
    }
    // The profile offers the chat and the contact request; the scanner's place goes to it.
    const auto address = makeAddress({"user", id});
    close();
    appRouterProvider().push(address);
}

} // namespace jorvex
