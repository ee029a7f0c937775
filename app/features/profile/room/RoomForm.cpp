/*
 * Holds the user's edits beside the chat as first loaded and turns the difference into one update
 * request. load() must come first, as saving does nothing without that chat. A new photo is
 * uploaded as soon as it is cropped, but the chat refers to it only after a save. One flag,
 * saving_, covers both the upload and the save, so neither starts while the other waits for the
 * server. After a successful save the inbox row is changed in place and the shared detail is
 * invalidated.
 */
#include "features/profile/room/RoomForm.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatService.h"
#include "core/services/media/upload/UploadService.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "features/profile/room/RoomEditRules.h"
#include "shared/crop/Cropping.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

RoomForm::RoomForm(std::function<QString()> chatId, std::function<bool()> busy, QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), busy_(std::move(busy))
{
}

void RoomForm::load(const Chat& chat)
{
    // Only the first chat counts. A later call, such as after the detail was read again, would
    // otherwise replace what the user has typed.
    if (chat_)
        return;
    chat_ = chat;
    name_ = chat.name;
    description_ = chat.description;
    username_ = chat.username;
    isPublic_ = chat.isPublic;
    emit changed();
}

void RoomForm::setUsername(const QString& typed)
{
    // The field shows what it keeps, so a refused character never appears. What it already keeps changes
    // nothing, so that the field, which writes back what it shows, settles at once.
    const auto kept = publicIdInput(typed);
    if (kept == username_)
        return;
    username_ = kept;
    emit changed();
}

QString RoomForm::usernameError() const
{
    return publicIdProblem(username_, savedUsername());
}

QString RoomForm::avatar() const
{
    // A pending value wins even when it is an empty string, so a removed photo disappears at once
    // although chat_ still has its address. Without a pending value the loaded photo shows.
    const auto shown = pendingAvatar_.value_or(chat_ ? chat_->avatar : QString());
    return shown.isEmpty() ? QString() : ApiConfig::getMediaUrl(shown);
}

bool RoomForm::isDirty() const
{
    if (!chat_)
        return false;
    // pendingAvatar_ is tested for presence, not content: an empty string in it is the wish to
    // remove the photo and counts as a change.
    return name_ != chat_->name || description_ != chat_->description || username_ != chat_->username ||
           pendingAvatar_ || isPublic_ != chat_->isPublic;
}

void RoomForm::copyUsername() const
{
    if (username_.isEmpty())
        return;
    QGuiApplication::clipboard()->setText("@" + username_);
    AppSnackBar::plain(localized("link_copied"));
}

Task<> RoomForm::chooseAvatar()
{
    if (saving_)
        co_return;
    QList<MobileAction> actions{{.key = "gallery", .label = localized("album")}};
    // Removal is offered only when a photo would show, be it the saved or a pending one.
    if (!avatar().isEmpty())
        actions.append({.key = "clear", .label = localized("remove_photo"), .destructive = true});
    const auto code = co_await socialChoices({.actions = actions});
    if (!code.isEmpty())
        co_await applyAvatar(code);
}

Task<> RoomForm::applyAvatar(QString code)
{
    // Checked again here, because a save may have begun while the sheet was open, and because a
    // choice can also arrive without the sheet.
    if (saving_)
        co_return;
    if (code == "clear") {
        // Nothing is sent yet; the empty string stays pending until save() writes it.
        pendingAvatar_ = QString();
        emit changed();
        co_return;
    }
    QString cropped;
    try {
        const auto photo = co_await pickAvatarPhoto(1200);
        // No photo picked ends the task quietly and leaves an earlier pending photo as it was; the
        // same goes for an empty crop result below.
        if (photo.isEmpty())
            co_return;
        cropped = co_await showAvatarCropDialog(photo, isChannel() ? localized("crop_channel_avatar")
                                                                   : localized("crop_group_avatar"));
    } catch (const std::runtime_error&) {
        AppSnackBar::error(localized("picture_unreadable"));
        co_return;
    }
    if (cropped.isEmpty())
        co_return;
    // Raised only now, so that the form is not blocked while the user picks and crops. During the
    // upload it keeps save() from sending the form without the new photo.
    saving_ = true;
    emit changed();
    const auto address = co_await uploadServiceProvider().uploadAvatar(cropped);
    // Lowered before the result is examined, so a failed upload leaves the form usable and any
    // earlier pending photo in place.
    saving_ = false;
    if (address.isEmpty()) {
        AppSnackBar::error(localized("upload_avatar_failed"));
    } else {
        pendingAvatar_ = address;
        AppSnackBar::show({pickText("头像已上传，请保存以生效", "頭像已上傳，請儲存後生效",
                                    "Avatar uploaded. Save to apply the change."),
                           SnackBarType::Plain, 2s});
    }
    emit changed();
}

// A field left unset in the update is not written. The single targets fill in their field without
// comparing, which save() does afterwards, while the form target fills in only what differs. The
// form target reads chat_, so a chat must be loaded.
ChatUpdate RoomForm::update(Target target) const
{
    ChatUpdate update;
    const auto name = name_.trimmed();
    const auto description = description_.trimmed();
    switch (target) {
    case Target::name:
        update.name = name;
        break;
    case Target::description:
        update.description = description;
        break;
    case Target::avatar:
        update.avatar = pendingAvatar_;
        break;
    case Target::form:
        // The trimmed text is compared: with "Team" saved, typing " Team " writes no name.
        if (name != chat_->name)
            update.name = name;
        if (description != chat_->description)
            update.description = description;
        // Copied as an optional, so all three states survive: unset leaves the photo alone, empty
        // removes it, and an address replaces it.
        update.avatar = pendingAvatar_;
        if (username_.trimmed() != chat_->username)
            update.username = username_.trimmed();
        if (isPublic_ != chat_->isPublic)
            update.isPublic = isPublic_;
        break;
    }
    return update;
}

Task<bool> RoomForm::save(Target target)
{
    // These refusals are silent. busy_ covers writes that run outside this form, saving_ its own.
    if (busy_() || !chat_ || saving_)
        co_return false;
    // A blank name stops only the targets that would write it; a description or photo can still be
    // saved on its own.
    if ((target == Target::form || target == Target::name) && name_.trimmed().isEmpty()) {
        AppSnackBar::plain(pickText("名称不能为空", "名稱不能為空", "Name cannot be empty"));
        co_return false;
    }
    if (const auto problem = usernameError(); !problem.isEmpty()) {
        AppSnackBar::plain(problem);
        co_return false;
    }
    // Built once before the request and used again after it, so that showSaved() shows what was
    // sent, not what was typed while the request ran.
    const auto wanted = update(target);
    const bool unchanged = (target == Target::name && wanted.name == chat_->name) ||
                           (target == Target::description && wanted.description == chat_->description) ||
                           (target == Target::avatar && !wanted.avatar);
    // A single field that already has the wanted value counts as saved without a request, so the
    // caller may close.
    if (unchanged)
        co_return true;

    saving_ = true;
    emit changed();
    const auto response = co_await chatServiceProvider().updateChat(chatId_(), wanted);
    saving_ = false;
    emit changed();
    if (!response.isSuccess()) {
        AppSnackBar::plain(
            localizeServerMessage(response.message, {"保存失败", "儲存失敗", "Failed to save"}));
        co_return false;
    }
    showSaved(wanted);
    co_return true;
}

// Fields missing from the update keep their value in the inbox row. The row is changed directly so
// that the list need not wait for a reload, while the profile gets its values by reading the
// detail again.
void RoomForm::showSaved(const ChatUpdate& update)
{
    chatListProvider().rows().update(chatId_(), [&](ChatItem& row) {
        row.name = update.name.value_or(row.name);
        row.description = update.description.value_or(row.description);
        // The row takes a full media URL, whereas the update carries the address as the upload
        // returned it. A removed photo stays empty instead of being turned into a URL.
        if (update.avatar)
            row.avatar = update.avatar->isEmpty() ? QString() : ApiConfig::getMediaUrl(*update.avatar);
    });
    invalidateChatDetail(chatId_());
    AppSnackBar::show({pickText("已保存", "已儲存", "Saved"), SnackBarType::Plain, 1s});
}

} // namespace jorvex
