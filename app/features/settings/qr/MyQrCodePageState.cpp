/*
 * Supplies the texts behind a QR card, either for the signed-in user or for the app's download
 * address, and exports the card as a picture. The "shareApp" argument, read once at the start,
 * decides which of the two is shown. Saving and copying run through one coroutine, which paints
 * the card to PNG bytes and hands them to the clipboard or to a chosen file.
 */
#include "features/settings/qr/MyQrCodePageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/MediaReference.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/QrPayload.h"
#include "core/utils/Text.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/DesktopMedia.h"
#include "shared/files/FileChooser.h"
#include "shared/views/paint/ItemPicture.h"
#include "shared/views/text/ProductShare.h"

namespace jorvex {
namespace {

QString exportFailed()
{
    return pickText("操作未完成，请检查权限后重试", "操作未完成，請檢查權限後重試",
                    "Could not complete this action. Check permissions and try again.");
}

} // namespace

void MyQrCodePageState::start()
{
    shareApp_ = argument<bool>("shareApp");
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    // Without a user in the new state the card falls back to a default User instead of keeping the
    // former one's details.
    connect(&auth_, &AuthService::stateChanged, this, [this](const AuthState& state) {
        user_ = state.user.value_or(User());
        emit changed();
    });
    emit changed();
}

QString MyQrCodePageState::name() const
{
    if (shareApp_)
        return settings_.isLoaded() ? settings_.value().displayName() : "Jorvex";
    return firstNonBlank({publicIdentityValue(user_.nickname), publicIdentityValue(user_.username)});
}

QString MyQrCodePageState::publicIdLine() const
{
    if (publicId().isEmpty())
        return {};
    const auto colon = currentLanguage() == AppLanguage::en ? QStringLiteral(": ") : QStringLiteral("：");
    return localized("public_id_label") + colon + publicId();
}

QString MyQrCodePageState::payload() const
{
    // An empty payload means there is nothing to encode, and runExport does not start on it.
    if (shareApp_)
        return productDownloadUri().value_or(QUrl()).toString();
    return user_.uuid.isEmpty() ? QString() : buildUserQrPayload(user_.uuid);
}

void MyQrCodePageState::shareLink()
{
    shareProductText(name() + '\n' + payload());
}

Task<> MyQrCodePageState::runExport(QQuickItem* card, bool copying)
{
    // The flag is set before the first co_await, so a second click during an export ends here.
    if (exporting_ || !card || payload().isEmpty())
        co_return;
    exporting_ = true;
    emit changed();
    try {
        const auto png = co_await renderItemPng(card);
        // Thrown so that an unpainted card ends in the same notice as a clipboard or file error.
        if (png.isEmpty())
            throw std::runtime_error("QR not painted");
        // Saving asks for a path first; an empty one skips both the write and the notice.
        if (copying) {
            co_await copyDesktopImage(MediaReference::fromBytes(png));
            AppSnackBar::plain(localized("copied"));
        } else if (const auto path = co_await fileChooserProvider().pickSaveTarget("jorvex-qr.png");
                   !path.isEmpty()) {
            co_await copyDesktopMedia(MediaReference::fromBytes(png), path);
            AppSnackBar::plain(pickText("二维码已保存", "二維碼已儲存", "QR code saved"));
        }
    } catch (const std::exception& error) {
        logLine("Settings") << "QR export failed:" << error.what();
        AppSnackBar::plain(saveFailureText(error, exportFailed()));
    }
    // Reached after success, an empty path and a caught error alike, so the page does not stay in
    // its exporting state.
    exporting_ = false;
    emit changed();
}

} // namespace jorvex
