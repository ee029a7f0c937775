/*
 * Sends messages from one conversation to another chat, with the checks that come before it. Both
 * forwarding methods get their target from chooseTarget, which opens the picker and has review
 * examine the chat that the user picks. ForwardAdmission filters the candidates by what is known
 * when they are listed, while review waits for the latest details. Only then are the messages
 * forwarded and the outcome reported.
 */
#include "features/chat/timeline/actions/MessageForwarder.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/PublicIdentity.h"
#include "domain/chat/messages/ForwardTargets.h"

namespace jorvex {
namespace {

QString targetName(const ChatItem& chat)
{
    return chat.type == ChatType::privateChat ? publicDisplayName(chat.name, localized("default_user_name"))
                                              : chat.name;
}

} // namespace

// The first restricted message decides, and its refusal leaves closesSheet false because another
// chat may accept the same messages. A closed chat refuses whatever is sent, so that refusal sets
// the flag.
std::optional<ForwardRefusal> forwardRefusal(const Chat& target, const QList<MessageItem>& messages)
{
    using enum MsgType;
    for (const auto& message : messages) {
        const auto kind = message.type;
        // Only text and image messages hand over their content as words to check; the other kinds
        // pass an empty string and are judged by whether they are media.
        const auto words = kind == text || kind == image ? message.content : QString();
        const bool isMedia = kind == image || kind == gif || kind == video || kind == file;
        if (const auto restriction = target.outgoingRestriction(words, isMedia))
            return ForwardRefusal{*restriction};
    }
    if (const auto closure = forwardClosure(target))
        return ForwardRefusal{*closure, true};
    return std::nullopt;
}

std::optional<QString> forwardClosure(const Chat& target)
{
    // Comes first, so that admins and any higher role pass both tests below. It relies on ChatRole
    // being ordered by rank.
    if (target.myRole >= ChatRole::admin)
        return std::nullopt;
    if (target.type == ChatType::channel)
        return localized("only_admin_can_post_forward");
    if (target.type == ChatType::group && !target.canSendMessage)
        return localized("group_muted_cannot_forward");
    return std::nullopt;
}

ForwardAdmission::ForwardAdmission(const QList<ChatItem>& candidates)
{
    for (const auto& chat : candidates) {
        if (chat.type != ChatType::channel)
            continue;
        // The lease is kept in a member, so the channel's entry stays held for as long as this
        // screen exists.
        channels_.append(chatDetailProvider(chat.id));
        // A channel's details may arrive after the sheet is shown; passing the change on lets the
        // list be judged again.
        connect(channels_.last().get(), &FetchedBase::changed, this, &CandidateScreen::changed);
    }
}

bool ForwardAdmission::admits(const ChatItem& chat) const
{
    if (chat.type == ChatType::privateChat)
        return true;
    const auto* detail = chatDetailProvider.find(chat.id);
    // A chat is turned away only when its details are present and closed. Missing details admit
    // it, and review decides later.
    return !detail || !detail->value() || !forwardClosure(*detail->value());
}

Task<> MessageForwarder::forwardOne(MessageItem message)
{
    const auto target = co_await chooseTarget(localized("forward_to"), {message});
    if (!target)
        co_return;
    if (co_await context_.messages().actions().forward(message.id, target->id))
        emit context_.requests()->toastRequested(
            localized("forwarded_to").replace("{name}", targetName(*target)));
    else
        AppSnackBar::error(localized("forward_failed"));
}

Task<bool> MessageForwarder::forwardMany(QList<MessageItem> oldestFirst)
{
    const auto title = pickText("转发 %1 条消息到...", "轉發 %1 則訊息到...", "Forward %1 messages to...");
    const auto target = co_await chooseTarget(title.arg(oldestFirst.size()), oldestFirst);
    if (!target)
        co_return false;
    int forwarded = 0;
    // One at a time, so each message is sent only after the one before it has finished, which
    // keeps the oldest first.
    for (const auto& message : oldestFirst)
        forwarded += co_await context_.messages().actions().forward(message.id, target->id) ? 1 : 0;

    const auto report =
        pickText("已转发 %1 条消息到 %2", "已轉發 %1 則訊息到 %2", "Forwarded %1 messages to %2");
    // A partial success is reported by its count: 3 of 5 gives "Forwarded 3 messages", and the
    // error shows only when none went through. Both values go into one arg call, so a chat name
    // that contains "%1" is not filled in by mistake.
    if (forwarded > 0)
        emit context_.requests()->toastRequested(report.arg(QString::number(forwarded), targetName(*target)));
    else
        AppSnackBar::error(localized("forward_failed"));
    // True even if every message failed, since the answer is about the choice and not the sending.
    co_return true;
}

Task<std::optional<ChatItem>> MessageForwarder::chooseTarget(QString title, QList<MessageItem> messages)
{
    // One such message stops the whole selection before the picker opens; the rest are not sent
    // without it.
    if (std::ranges::any_of(messages, &MessageItem::burnAfterRead)) {
        AppSnackBar::warning(pickText("阅后即焚消息不支持转发", "閱後即焚訊息不支援轉發",
                                      "Burn-after-read messages cannot be forwarded"));
        co_return std::nullopt;
    }
    forwardChatsProvider().loadForwardChats();
    // Reads the provider afresh at each call, so chats that load while the sheet is open can still
    // appear. The conversation's id is copied, so the function does not need this object.
    const auto otherChats = [here = context_.chatId()] {
        auto chats = forwardChatsProvider().chats();
        chats.removeIf([&](const ChatItem& chat) { return chat.id == here; });
        return chats;
    };
    // The sheet lies over the whole window, so it can outlive this conversation.
    const auto check = [self = QPointer(this), messages](const ChatItem& target) {
        return self ? self->review(target, messages) : readyTask(DestinationRequest::Verdict::giveUp);
    };
    // Lives in this coroutine until the picker has answered, because the request holds only a
    // pointer to it.
    ForwardAdmission admission(otherChats());
    co_return co_await pickDestination({.title = title,
                                        .candidates = otherChats,
                                        .screen = &admission,
                                        .nameOf = targetName,
                                        .review = check});
}

Task<DestinationRequest::Verdict> MessageForwarder::review(ChatItem target, QList<MessageItem> messages)
{
    using enum DestinationRequest::Verdict;
    // Taken before any wait, while the sheet is still the top page. The pointer becomes null if
    // the sheet is destroyed during the lookup.
    const QPointer sheet(appRouterProvider().navigator()->top());
    if (target.type != ChatType::privateChat) {
        const auto detail = chatDetailProvider(target.id);
        const auto chat = co_await detail->latest();
        // The user closed the sheet while the details were loading, so no refusal or confirmation
        // may appear any more.
        if (!sheet || !sheet->isOpen())
            co_return giveUp;
        // If no details could be had there is no refusal either, and the user goes on to the
        // confirmation.
        if (const auto refusal = chat ? forwardRefusal(*chat, messages) : std::nullopt) {
            // The conversation's toast would lie beneath a sheet that stays.
            refusal->closesSheet ? emit context_.requests()->refusalRequested(refusal->text)
                                 : AppSnackBar::warning(refusal->text);
            co_return refusal->closesSheet ? giveUp : keepAsking;
        }
    }
    // Declining the confirmation returns to the sheet, so another chat can be picked.
    co_return co_await confirmMessageForward(target, int(messages.size())) ? take : keepAsking;
}

} // namespace jorvex
