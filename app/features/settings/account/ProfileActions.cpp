/*
 * Runs the edits of the own profile as coroutines that wait for a menu, dialog or panel and then
 * save through AuthService::updateProfile. Each wait may outlast the session, so the photo and
 * emoji flows note the user id at their start and compare it after the waits, dropping the result
 * when it differs. A photo goes from editProfileAvatar, which offers the choice and catches
 * failures, to changePhoto, which does the work. An emoji goes from the panel through
 * readEmojiStatusPick, which decides without side effects whether anything is to be sent.
 */
#include "features/settings/account/ProfileActions.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/media/upload/UploadService.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "shared/crop/Cropping.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

QString photoFailed()
{
    return pickText("头像更新失败，请重试", "頭像更新失敗，請重試", "Could not update the photo. Try again.");
}

/// The steps after the choice, which belong to the caller as the whole flow does; any of them may throw.
Task<> changePhoto(QObject* /*caller*/, QString choice, QString userId, QString avatar,
                   std::function<void()> onUploading)
{
    auto& auth = authServiceProvider();
    // Compares with the id noted before the menu opened, so a photo picked under one account is
    // not saved to the next.
    const auto active = [&] { return auth.userId() == userId; };
    QString address;
    if (choice == "remove") {
        const bool confirmed = co_await confirmSetting(
            {.title = localized("delete_photo"),
             .message = pickText("删除当前头像后将恢复默认头像。", "刪除目前頭像後將恢復預設頭像。",
                                 "Remove this photo and use the default avatar?"),
             .confirmLabel = localized("delete_photo"),
             .destructive = true});
        // Another view or device may have changed the photo while the question was open; the
        // confirmation was for the old one, so a different avatar ends the flow. The account is
        // compared first, so the user is read only while it is still the same one.
        if (!confirmed || !active() || auth.user()->avatar != avatar)
            co_return;
        if (onUploading)
            onUploading();
    } else {
        const auto photo = co_await pickAvatarPhoto();
        if (photo.isEmpty() || !active())
            co_return;
        const auto cropped = co_await showAvatarCropDialog(photo, localized("crop_avatar"));
        if (cropped.isEmpty() || !active())
            co_return;
        if (onUploading)
            onUploading();
        // The upload only yields an address. The profile keeps its old photo until updateProfile
        // below sends that address, so stopping in between changes nothing on the profile.
        address = co_await uploadServiceProvider().uploadAvatar(cropped);
        if (!active())
            co_return;
        if (address.isEmpty())
            co_return AppSnackBar::plain(localized("upload_avatar_failed"));
    }
    // After a removal the address is still empty, and that empty value is what clears the photo.
    // An upload that gave no address has returned above, so it cannot be taken for a removal.
    const auto response = co_await auth.updateProfile({.avatar = address});
    if (!response.isSuccess() && active())
        AppSnackBar::plain(photoFailed());
}

} // namespace

Task<> editProfileText(ProfileTextField field)
{
    co_await appRouterProvider().show(
        Page{"Jorvex.Settings/ProfileTextEditor",
             {{"field", field == ProfileTextField::nickname ? "nickname" : "signature"}}});
}

Task<> editProfileAvatar(QObject* caller, std::function<void()> onUploading)
{
    auto& auth = authServiceProvider();
    if (!auth.user())
        co_return;
    // Both are copied before the menu opens, because the session's user may be replaced during the
    // wait.
    const auto userId = auth.userId();
    const auto avatar = auth.user()->avatar;
    // This desktop build takes no photo with a camera.
    QList<MobileAction> actions{
        {"gallery", pickText("选择本地图片", "選擇本機圖片", "Choose an image file")}};
    // Removal is offered only when there is a photo that publicIdentityValue lets through.
    if (!publicIdentityValue(avatar).isEmpty())
        actions.append({"remove", localized("delete_photo"), {}, true});
    const auto choice = co_await showPreferenceActions({.title = localized("avatar"), .actions = actions});
    if (choice.isEmpty() || auth.userId() != userId)
        co_return;
    try {
        co_await changePhoto(caller, choice, userId, avatar, std::move(onUploading));
    } catch (const std::exception& error) {
        // The failure is logged in any case, but shown only to the account that began the change.
        logLine("Settings") << "Photo change failed:" << error.what();
        if (auth.userId() == userId)
            AppSnackBar::plain(photoFailed());
    }
}

EmojiStatusChoice readEmojiStatusPick(const QVariant& pick, const QString& current)
{
    // "custom" is looked at first, so a pick that carries it is a picture whatever else it holds.
    // A closed panel gives an empty map and therefore keep. With a current status of "😀", picking
    // "😀" again is keep, while an empty text is save with an empty emoji, which clears the status.
    // With no current status the same empty text equals it and is keep.
    const auto map = pick.toMap();
    if (map.value("custom").toBool())
        return {.kind = EmojiStatusChoice::Kind::picture};
    if (!map.contains("emoji"))
        return {};
    const auto emoji = map.value("emoji").toString().trimmed();
    if (emoji == current)
        return {};
    return {.kind = EmojiStatusChoice::Kind::save, .emoji = emoji};
}

Task<> editEmojiStatus(QObject* /*caller*/)
{
    auto& auth = authServiceProvider();
    if (!auth.user())
        co_return;
    const auto userId = auth.userId();
    const auto active = [&] { return auth.userId() == userId; };
    // Trimmed like the pick in readEmojiStatusPick, since the two are compared as plain text and
    // stray spaces would make an unchanged status look new.
    const auto current = auth.user()->emojiAvatar.trimmed();
    auto& router = appRouterProvider();
    auto panel = router.pageFor(QStringLiteral("/emoji-panel"));
    panel.arguments.insert("picks", true);
    panel.arguments.insert("title", pickText("设置表情状态", "設定表情狀態", "Set Emoji Status"));
    panel.arguments.insert("current", current);
    const auto choice = readEmojiStatusPick(co_await router.show(panel), current);
    if (!active() || choice.kind == EmojiStatusChoice::Kind::keep)
        co_return;
    if (choice.kind == EmojiStatusChoice::Kind::picture) {
        AppSnackBar::plain(pickText("表情状态不支持图片贴纸，请选择普通表情",
                                    "表情狀態不支援圖片貼圖，請選擇一般表情",
                                    "Choose an emoji instead of an image sticker."));
        co_return;
    }
    try {
        const auto response = co_await auth.updateProfile({.emojiAvatar = choice.emoji});
        if (!active())
            co_return;
        if (response.isSuccess()) {
            // The card shows what the server holds, so a status it did not keep is a failure.
            co_await auth.getCurrentUser();
            if (!active() || auth.user()->emojiAvatar.trimmed() == choice.emoji)
                co_return;
        }
    } catch (const std::exception& error) {
        logLine("Settings") << "Emoji status change failed:" << error.what();
        if (!active())
            co_return;
    }
    // Reached in three cases, each with the same account still signed in: the server refused the
    // update, it accepted but the reloaded user holds another status, or a call threw.
    AppSnackBar::plain(localized("save_failed"));
}

QString formatProfilePhone(const QString& phone)
{
    if (phone.size() < 11)
        return phone;
    // "12345678901" becomes "+86 123****8901". The length check above keeps the first three and
    // last four characters from overlapping.
    return "+86 " + phone.first(3) + "****" + phone.last(4);
}

} // namespace jorvex
