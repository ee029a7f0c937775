/*
 * Builds the parts of a timeline once its page starts and routes clicks on messages and senders to
 * the right page or action. A click on a row is judged by the message's state first and its type
 * second. Contact cards and senders both end in openProfile, which decides whether the profile is
 * opened in the light of a group.
 */
#include "features/chat/timeline/MessageTimelineState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"
#include "features/chat/bubbles/CallRecord.h"
#include "features/chat/cards/IdentityCards.h"

namespace jorvex {

void MessageTimelineState::start()
{
    // Both pointers are dereferenced here, so the page must have set them before it starts. The
    // parts must exist before started is emitted, because that signal makes bindings read the
    // getters again.
    parts_ = std::make_unique<Parts>(*context_, *list_);
    list_->setModel(parts_->model);
    emit started();
}

void MessageTimelineState::activate(const MessageItem& message)
{
    // The lock is tested first, so clicking a locked incoming contact card or call reveals it and
    // does nothing else.
    if (message.burnAfterRead && message.burnLocked && !message.isOutgoing)
        reveal(message.id);
    else if (message.type == MessageItemType::call && context_->isPrivate())
        context_->startCall(parseCallContent(message.content, message.isOutgoing).isVideo);
    else if (message.type == MessageItemType::contact)
        openCard(message);
}

void MessageTimelineState::reveal(const QString& messageId)
{
    // Tests whether a countdown was returned, not its length; without one no notice appears.
    if (const auto seconds = context_->messages().burns().reveal(messageId)) {
        AppSnackBar::info(pickText("已查看阅后即焚消息，%1 秒后自动销毁",
                                   "已查看閱後即焚訊息，%1 秒後自動銷毀",
                                   "Burn-after-read message opened. It will self-destruct in %1 second(s).")
                              .arg(*seconds));
    }
}

void MessageTimelineState::openCard(const MessageItem& message)
{
    const auto& userId = message.contactUserId;
    if (userId.startsWith("group:")) {
        openGroupCard(this, userId);
    } else if (!userId.isEmpty() &&
               (!context_->isGroup() || canOpenMemberProfiles(context_->type(), context_->chat()))) {
        // The contact counts as a member only if it is the sender's own card; for anyone else
        // membership is not known here.
        openProfile(userId, firstNonBlank({message.contactName, localized("user")}), message.contactAvatar,
                    userId == message.senderId);
    }
}

void MessageTimelineState::openSender(const MessageItem& message)
{
    if (message.isOutgoing)
        router().push("/settings/profile");
    else if (canOpenMemberProfiles(context_->type(), context_->chat()))
        openProfile(message.senderId, message.senderName, message.senderAvatar, true);
}

void MessageTimelineState::openProfile(const QString& userId, const QString& name, const QString& avatar,
                                       bool isMember)
{
    // Empty outside groups and for people not known to be members, so the address then names no
    // source group.
    const auto group = isMember && context_->isGroup() ? context_->chatId() : QString();
    router().push(
        makeAddress({"user", userId}, {{"name", name}, {"avatar", avatar}, {"source_group_id", group}}));
}

} // namespace jorvex
