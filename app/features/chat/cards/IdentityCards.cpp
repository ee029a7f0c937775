/*
 * Lets the user pick and confirm a contact or group card to send, and opens a group card that was
 * received. A group card carries its invite in the userId field behind a prefix, which
 * groupInviteToken checks on both paths: before sending and before joining. The steps are
 * coroutines that wait for dialogs and the server, and an empty result of the picking path means
 * that nothing is to be sent.
 */
#include "features/chat/cards/IdentityCards.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/Text.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

const QString groupPrefix = QStringLiteral("group:");

Task<bool> confirmAction(const QString& content, const QString& action)
{
    return confirm({.title = action, .message = content, .confirmLabel = action});
}

// Gets the latest details first, as the card needs the invite link, and asks the user only once
// the card is known to be complete.
Task<std::optional<ContactCardInfo>> confirmedGroupCard(QObject*, ChatRef group)
{
    const auto detail = chatDetailProvider(group->id);
    const auto chat = co_await detail->latest();
    const ContactCardInfo card{.userId = groupPrefix + (chat ? chat->inviteLink.trimmed() : QString()),
                               .nickname = group->name,
                               .avatar = group->avatar};
    // Without details or a link the payload is the bare prefix, which holds no token. The
    // exception keeps this apart from the empty result of a user who declined.
    if (!groupInviteToken(card.userId))
        throw std::runtime_error("Missing invite");

    const auto content =
        pickText("「%1」\n收到名片的人可以申请加入或直接加入该群。",
                 "「%1」\n收到名片的人可以申請加入或直接加入該群。",
                 "“%1”\nWhoever receives the card can ask to join this group, or join it at once.");
    if (!co_await confirmAction(content.arg(group->name),
                                pickText("发送群名片", "傳送群名片", "Send group card")))
        co_return std::nullopt;
    co_return card;
}

// Membership goes before approval: someone who is already in the group reads "Open group" even
// where others have to ask.
QString joinLabel(const Json& preview)
{
    if (preview["joined"].isTrue())
        return pickText("进入群聊", "進入群聊", "Open group");
    return preview["approval"].isTrue() ? pickText("申请加入", "申請加入", "Ask to join")
                                        : pickText("加入群聊", "加入群聊", "Join group");
}

// Shows a preview, asks, and only then joins. The join request is sent whatever the button said,
// and its answer decides between a notice of approval and opening the chat.
Task<> joinByInvite(QObject*, ApiPath invite)
{
    const auto preview = co_await apiClientProvider().get(invite / "preview", {.fresh = true});
    if (!preview.isSuccess() || !preview.hasData()) {
        AppSnackBar::plain(pickText("无法查看群名片，请检查网络或联系分享人",
                                    "無法查看群名片，請檢查網路或聯絡分享人",
                                    "Cannot show this group card. Check your network or ask its sender."));
        co_return;
    }
    if (!co_await confirmAction(preview.data["name"].required().string(), joinLabel(preview.data)))
        co_return;

    const auto joined = co_await apiClientProvider().post(invite / "join");
    if (!joined.isSuccess() || !joined.hasData()) {
        AppSnackBar::plain(localizeServerMessage(joined.message));
    } else if (joined.data["requires_approval"].isTrue()) {
        AppSnackBar::plain(pickText("已提交申请，等待管理员审批", "已提交申請，等待管理員審批",
                                    "Request sent. Waiting for an admin's approval."));
    } else {
        const SelectedChatInfo group{joined.data["chat_id"].required().string(),
                                     joined.data["chat_name"].string(), joined.data["chat_avatar"].text(),
                                     "group"};
        // The chat list is reloaded before the chat is opened, since a group just joined may not
        // be in it yet.
        co_await chatListProvider().loader().loadFromServer();
        desktopSelectionProvider().openChat(group);
    }
}

} // namespace

Task<std::optional<ContactCardInfo>> pickIdentityCard(QObject* caller, bool groups)
{
    const auto picker = sheetPage("Jorvex.Cards/IdentityCardPicker", {{"groups", groups}});
    const auto id = (co_await appRouterProvider().show(picker)).toString();
    if (const auto group = groups ? chatListProvider().find(id) : nullptr)
        co_return co_await confirmedGroupCard(caller, group);

    // With groups set, an id that matched no chat is not looked up among the contacts; the result
    // is then empty.
    if (const auto contact = groups ? std::nullopt : contactListProvider().find(id)) {
        const auto card = publicCard(*contact);
        if (co_await confirmAction(card.nickname, pickText("发送名片", "傳送名片", "Send contact card")))
            co_return card;
    }
    co_return std::nullopt;
}

// The name falls back from nickname to username to a general word. The contact's `name`, which the
// picker lists, is not put into the card.
ContactCardInfo publicCard(const ContactItem& contact)
{
    return {.userId = contact.stableKey(),
            .nickname =
                firstNonBlank({contact.nickname, contact.username, pickText("联系人", "聯絡人", "Contact")}),
            .username = contact.username,
            .avatar = contact.avatar,
            .nicknameColor = contact.nicknameColor,
            .emojiAvatar = contact.emojiAvatar,
            .premiumType = contact.premiumType};
}

std::optional<QString> groupInviteToken(const QString& payload)
{
    // The whole payload has to match: "group:ab_12" gives "ab_12", while "group:" and "group:a/b"
    // give nothing. The characters allowed keep the token a single segment of the request path
    // built in openGroupCard.
    static const QRegularExpression card(
        QRegularExpression::anchoredPattern(groupPrefix + "[a-zA-Z0-9_-]{1,100}"));
    return payload.contains(card) ? std::optional(payload.mid(groupPrefix.size())) : std::nullopt;
}

// Takes the payload by value, since a reference could outlive its string while the coroutine
// waits.
Task<> openGroupCard(QObject* caller, QString payload)
{
    const auto token = groupInviteToken(payload);
    if (!token) {
        AppSnackBar::plain(pickText("群名片已失效", "群名片已失效", "This group card has expired"));
        co_return;
    }
    // An answer whose JSON lacks what is required ends as a message here; other exceptions are not
    // caught.
    try {
        co_await joinByInvite(caller, ApiPath("chat/invite") / *token);
    } catch (const JsonError&) {
        AppSnackBar::plain(pickText("暂时无法打开群名片，请稍后重试", "暫時無法開啟群名片，請稍後重試",
                                    "Cannot open this group card now. Please try again later."));
    }
}

} // namespace jorvex
