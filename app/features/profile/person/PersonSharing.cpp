/*
 * Offers a choice between copying a person's details to the clipboard and sending their card to a
 * friend. share builds the text and the sheet, and on "send" lets the viewer pick a friend and
 * passes the pick to sendCard. sendCard first needs an open private chat, then hands the card to
 * the outbox. It reports success or failure to the viewer itself, so share ignores its result.
 */
#include "features/profile/person/PersonSharing.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "features/profile/ProfileRules.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

Task<> PersonSharing::share(SharedPerson person)
{
    // A reference into the coroutine's own copy of person, so it stays valid across the awaits
    // below; a person taken by reference would not guarantee that.
    const auto& card = person.card;
    const auto text = contactShareText(card.nickname, person.cloudId, card.username, card.bio.trimmed());
    QStringList subtitle;
    // The line decides whether the id appears at all, while the text shown is built from cloudId.
    if (!person.cloudIdLine.isEmpty())
        subtitle << localized("public_id_label") + " " + person.cloudId;
    if (!card.username.isEmpty())
        subtitle << "@" + card.username;
    const auto choice =
        co_await socialChoices({.title = localized("share_contact"),
                                .actions = {{"copy", localized("copy_contact_info"), "content_copy"},
                                            {"send", localized("send_contact_card_to_friend"), "send"}},
                                .header = "Jorvex.Profile/ContactSharePreview",
                                .headerArguments = {{"name", card.nickname},
                                                    {"avatar", card.avatar},
                                                    {"seed", person.seed},
                                                    {"subtitle", subtitle.join(" · ")}}});
    if (choice == "send") {
        const auto picked = co_await appRouterProvider().show(
            Page{.view = "Jorvex.Profile/FriendSelectorSheet", .presentation = Page::Presentation::sheet});
        const auto chosen = picked.toMap();
        // An empty or missing key means that no friend was picked, and nothing is sent.
        if (!chosen.value("key").toString().isEmpty())
            co_await sendCard(person, chosen.value("key").toString(), chosen.value("name").toString(),
                              chosen.value("avatar").toString());
    } else if (!choice.isEmpty()) {
        // Reached for a choice other than "send"; an empty choice leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(text);
        AppSnackBar::plain(localized("contact_info_copied"));
    }
}

Task<bool> PersonSharing::sendCard(SharedPerson person, QString friendKey, QString friendName,
                                   QString friendAvatar)
{
    const auto chat =
        co_await chatListProvider().joining().openPrivateChat(friendAvatar, friendKey, friendName);
    if (!chat.data) {
        AppSnackBar::error(localizeServerMessage(
            chat.message, {"创建会话失败", "建立會話失敗", localized("create_chat_failed")}));
        co_return false;
    }
    // Through the outbox, so that it is sealed like any message when the chat is encrypted.
    if (!co_await outboxProvider().sendIdentityCard((*chat.data)->id, person.card)) {
        AppSnackBar::error(pickText("发送失败", "發送失敗", localized("failed")));
        co_return false;
    }
    AppSnackBar::success(localized("send_contact_success")
                             .replace("{name}", person.shownName)
                             .replace("{friend}", friendName));
    co_return true;
}

} // namespace jorvex
