/*
 * Shows the context menu of a message and carries out the chosen action. The path runs from open
 * through choose, which waits for the user and looks the message up again, to perform, which
 * dispatches to the other methods or to the forwarder, the selection and the conversation context.
 * Slow actions run as tasks that perform does not wait for, and they report their own outcome.
 * Changes that can affect pinned messages also announce that the pins must be loaded again.
 */
#include "features/chat/timeline/actions/MessageMenu.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/api/MessageService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Text.h"
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "features/chat/attachments/VoiceText.h"
#include "features/chat/emoji/MessageEmoji.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/views/text/TextTools.h"

namespace jorvex {

MessageMenu::MessageMenu(ConversationContext& context, MessageSelection& selection,
                         MessageForwarder& forwarder)
    : context_(context), selection_(selection), forwarder_(forwarder)
{
}

void MessageMenu::open(const QString& messageId, QPointF position, const QString& selectedText)
{
    if (const auto* message = context_.messages().find(messageId))
        choose(*message, position, selectedText);
}

// Takes its arguments by value, because the model may change while the menu is open and a
// reference into it would not last.
Task<> MessageMenu::choose(MessageItem message, QPointF position, QString selectedText)
{
    const std::chrono::minutes recallWindow(systemSettingsProvider().value().revokeMessageMinutes);
    QList<MobileAction> entries;
    // The clock is read as the menu opens, so time limits are judged for that moment.
    for (const auto action : messageActions(
             message, {context_.type(), context_.chat(), Clock::now(), recallWindow, selectedText}))
        entries.append(menuEntry(action, message));

    const auto chosen = co_await appRouterProvider().show(popupPage(
        "Jorvex.Timeline/MessageContextMenu", {{"position", position}, {"actions", toVariants(entries)}}));
    // Meanwhile the server may have confirmed the message under another id, or it may have gone.
    const auto* current = context_.messages().model().find(message.key);
    // A dismissed menu gives an invalid value, which toInt would turn into 0 and so into an
    // action. The current message is copied because an action may change the model that the
    // pointer leads into.
    if (chosen.isValid() && current && !current->isDeleted)
        perform(MessageAction(chosen.toInt()), MessageItem(*current), selectedText);
}

void MessageMenu::perform(MessageAction action, const MessageItem& message, const QString& selectedText)
{
    switch (action) {
    case MessageAction::resend:
        resend(message.id);
        break;
    case MessageAction::copy:
        // Both branches of the conditional must have the same type, so the task from copyImage is
        // cast to void to match copyText.
        copiesImage(message) ? void(copyImage(message.mediaUrl))
                             : copyText(copiedText(message, selectedText));
        break;
    case MessageAction::pin:
        pin(message.id);
        break;
    case MessageAction::forward:
        forwarder_.forwardOne(message);
        break;
    case MessageAction::favorite:
        toggleFavorite(message);
        break;
    case MessageAction::selectMultiple:
        // Selects by key, which stays the same when the server confirms the message under another
        // id.
        selection_.toggle(message.key);
        break;
    case MessageAction::reply:
        context_.startReply(message);
        break;
    case MessageAction::edit:
        edit(message);
        break;
    case MessageAction::revoke:
        revoke(message.id);
        break;
    case MessageAction::remove:
        remove(message.id);
        break;
    case MessageAction::saveAs:
        saveAs(message);
        break;
    case MessageAction::addEmoji:
        addEmoji(message);
        break;
    case MessageAction::showInFolder:
        attachmentServiceProvider().open(message.mediaUrl, message.fileName,
                                         AttachmentService::Opening::inFolder);
        break;
    case MessageAction::openFile:
        attachmentServiceProvider().open(message.mediaUrl, message.fileName,
                                         AttachmentService::Opening::withDefaultApp);
        break;
    case MessageAction::transcribe:
        showVoiceText(message.chatId, message.id);
        break;
    }
}

// Called from the menu and also directly by the timeline. Only a result that carries a notice is
// shown; otherwise this stays silent.
Task<> MessageMenu::resend(QString messageId)
{
    const auto result = co_await context_.messages().resendMessage(messageId);
    if (!result.notice.isEmpty())
        AppSnackBar::error(result.notice);
}

void MessageMenu::copyText(const QString& text)
{
    TextTools::copy(text);
    context_.showShortBar("已复制");
}

Task<> MessageMenu::copyImage(QString address)
{
    try {
        // The function passed along tells the copy whether this menu still exists, so it can
        // notice that the conversation has gone.
        co_await copyDesktopImage(
            MediaReference::remote(address).variant(fullVariantWidth),
            [menu = QPointer(this)] { return !menu.isNull(); }, true);
        context_.showShortBar("图片已复制");
    } catch (const std::exception&) {
        context_.showShortBar("图片复制失败，请重试");
    }
}

Task<> MessageMenu::pin(QString messageId)
{
    const auto response = co_await messageServiceProvider().pinMessage(context_.chatId(), messageId);
    if (!response.isSuccess()) {
        context_.showShortBar(
            localizeServerMessage(response.message, {"置顶失败", "置頂失敗", "Failed to pin message"}));
        co_return;
    }
    // Emitted only after the server has accepted the pin; a refusal returns above and leaves the
    // shown pins alone.
    emit context_.requests()->pinsInvalidated();
    context_.showShortBar(pickText("消息已置顶", "訊息已置頂", "Message pinned"));
}

void MessageMenu::toggleFavorite(const MessageItem& message)
{
    // The favorite is stored with a readable source: the loaded chat's name, then the name that
    // the conversation was opened with, then a general label. Blank names are passed over, so the
    // label is used when both are blank.
    const auto chatName =
        firstNonBlank({context_.chat() ? context_.chat()->name : QString(), context_.target().name,
                       pickText("当前会话", "目前會話", "Current Chat")});
    const bool added = favoriteMessageServiceProvider().toggleFavorite(message, chatName);
    context_.showShortBar(added ? pickText("收藏成功", "收藏成功", "Added to favorites")
                                : pickText("已取消收藏", "已取消收藏", "Removed from favorites"));
}

void MessageMenu::saveAs(const MessageItem& message)
{
    auto& attachments = attachmentServiceProvider();
    const auto& address = message.mediaUrl;
    if (message.type == MessageItemType::voice) {
        // Voice messages get a name made from their id: message 42 is offered as "voice_42.m4a".
        attachments.saveAs(address, "voice_" + message.id + ".m4a");
    } else if (message.type == MessageItemType::file) {
        attachments.saveAs(address, message.fileName);
    } else {
        // Media of an outgoing message that is not yet sent is still the user's own file, so its
        // address must not be treated as remote.
        const bool isLocal = message.isOutgoing && message.isUnsent();
        attachments.saveMedia(isLocal ? MediaReference::own(address) : MediaReference::remote(address),
                              message.type == MessageItemType::video);
    }
}

Task<> MessageMenu::addEmoji(MessageItem message)
{
    // The message is held by value, so it stays valid through the wait even if the row goes away.
    const bool added = co_await addMessageEmoji(message, [menu = QPointer(this)] { return !menu.isNull(); });
    context_.showShortBar(messageEmojiFeedback(added));
}

void MessageMenu::edit(const MessageItem& message)
{
    // Checked again with the present time, because the menu may have stood open past the limit
    // since the action was offered.
    if (canEditChatMessage(message, Clock::now()))
        context_.startEdit(message);
    else
        AppSnackBar::plain(localized("edit_time_limit_exceeded"));
}

Task<> MessageMenu::revoke(QString messageId)
{
    // A recalled message may have been pinned, so success refreshes the pins; failure changes
    // nothing there.
    if (co_await context_.messages().actions().revoke(messageId))
        emit context_.requests()->pinsInvalidated();
    else
        AppSnackBar::error(pickText("撤回失败", "撤回失敗", "Failed to revoke message"));
}

Task<> MessageMenu::remove(QString messageId)
{
    // Emitted before the removal starts, so listeners can still find the message and its row.
    emit deleting();
    co_await context_.messages().actions().remove(messageId, true);
    emit context_.requests()->pinsInvalidated();
}

} // namespace jorvex
