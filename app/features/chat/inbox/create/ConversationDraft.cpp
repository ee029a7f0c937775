/*
 * Takes a new conversation from its picture to the open chat. The picture is picked, cropped and
 * kept as a local path; on creation it is uploaded, and its address goes to the request that the
 * subclass supplies. On success the chat becomes the desktop selection and the page closes,
 * otherwise a message is shown.
 */
#include "features/chat/inbox/create/ConversationDraft.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/upload/UploadService.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "features/chat/inbox/list/InboxRules.h"
#include "shared/crop/Cropping.h"

namespace jorvex {
namespace {

constexpr int largestAvatarSide = 800;

/// It belongs to the inbox, so closing the page does not stop it. A picture that fails to upload is left out.
Task<ChatRef> uploadAndCreate(ChatListNotifier* chats, QString avatarPath, ConversationDraft::Request request)
{
    QString avatarUrl;
    if (!avatarPath.isEmpty())
        avatarUrl = co_await uploadServiceProvider().uploadAvatar(avatarPath);
    // The address is still empty here when no picture was picked.
    co_return co_await request(*chats, avatarUrl);
}

} // namespace

ConversationDraft::ConversationDraft(QString cropTitleKey, QString failureKey)
    : cropTitleKey_(std::move(cropTitleKey)), failureKey_(std::move(failureKey))
{
}

QString ConversationDraft::cropTitle() const
{
    return localized(cropTitleKey_);
}

Task<> ConversationDraft::pickAndCropAvatar()
{
    try {
        const auto photo = co_await pickAvatarPhoto(largestAvatarSide);
        if (photo.isEmpty())
            co_return;
        // Cancelling the crop keeps the picture that was chosen before.
        if (const auto cropped = co_await showAvatarCropDialog(photo, cropTitle()); !cropped.isEmpty())
            avatarPath_ = cropped;
        emit changed();
    } catch (const std::runtime_error&) {
        AppSnackBar::error(localized("picture_unreadable"));
    }
}

Task<> ConversationDraft::createAndOpen()
{
    // The flag is tested and set in one step, so a second press during creation returns here.
    // canCreate() comes first so that a refused press leaves the flag unset.
    if (!canCreate() || std::exchange(creating_, true))
        co_return;
    emit changed();
    try {
        // request() copies the fields now, before the upload, so later edits do not reach the
        // server.
        if (const auto chat = co_await uploadAndCreate(&chatListProvider(), avatarPath_, request())) {
            desktopSelectionProvider().setChat(selectedChatInfo(*chat));
            desktopSelectionProvider().setPanel({});
            close();
        } else {
            AppSnackBar::plain(localized(failureKey_));
        }
    } catch (const ChatActionError&) {
        AppSnackBar::error(localized(failureKey_));
    }
    creating_ = false;
    emit changed();
}

} // namespace jorvex
