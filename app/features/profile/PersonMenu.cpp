/*
 * Builds the list of actions that fit the current relation to the person, waits for a choice and
 * carries it out through the page and its helpers. show() passes the chosen key to run(), which
 * must know each key that show() offers. The menu keeps no state of its own: contact, block and
 * chat state are read from the page whenever they are needed, because they can change while a
 * dialog is open. The longer actions ask for confirmation or text first and then report their
 * outcome in a snack bar.
 */
#include "features/profile/PersonMenu.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/FriendRequests.h"
#include "features/profile/UserProfilePageState.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

// The text is taken by value since replace() edits it in place; each "{name}" in it is filled.
QString withName(QString text, const QString& name)
{
    return text.replace("{name}", name);
}

QString userWord()
{
    return localized("user");
}

} // namespace

// The page is the QObject parent, so the menu is destroyed along with it at the latest; page_ is a
// plain reference and relies on that.
PersonMenu::PersonMenu(UserProfilePageState& page) : QObject(&page), page_(page) {}

Task<> PersonMenu::show()
{
    // Neither an unloaded profile nor the user's own has a menu.
    if (!page_.isLoaded() || page_.isCurrentUser())
        co_return;
    QList<MobileAction> actions;
    if (!page_.isContact() && !page_.isBlocked())
        actions.append({"contact", localized("add_contact")});
    if (page_.isContact() && page_.hasPrivateChat())
        actions.append({"chat", localized("profile_chat_settings")});
    if (page_.isContact())
        actions.append({"remark", localized("edit_remark")});
    actions.append({"share", localized("share_contact")});
    if (page_.hasPrivateChat())
        actions.append({"search", localized("search_messages")});
    actions.append({"report", localized("report")});
    if (page_.hasPrivateChat())
        actions.append({"clear", localized("clear_chat_history"), {}, true});
    // The block entry has three forms. A known state offers to block or unblock, with only
    // blocking marked as destructive; a state still loading shows no entry; a state that could not
    // be learned offers a retry instead of guessing.
    if (page_.blocking_->isKnown())
        actions.append(
            {"block", localized(page_.isBlocked() ? "unblock_user" : "block_user"), {}, !page_.isBlocked()});
    else if (!page_.blocking_->isLoading())
        actions.append({"retry", pickText("黑名单状态未知，点此重试", "黑名單狀態未知，點此重試",
                                          "Block status unavailable. Retry")});
    if (page_.isContact())
        actions.append({"remove", localized("remove_contact_title"), {}, true});
    run(co_await showPreferenceActions({.actions = actions}));
}

// A key that matches no branch, an empty one included, does nothing. "contact" and "remove" share
// one method, which decides by the contact state at that moment.
void PersonMenu::run(const QString& key)
{
    if (key == "contact" || key == "remove")
        toggleContact();
    else if (key == "chat")
        page_.openPanel("chat");
    else if (key == "remark")
        page_.person_->editRemark();
    else if (key == "share")
        page_.sharing_->share(sharedPerson());
    else if (key == "search")
        searchMessages();
    else if (key == "report")
        page_.push(page_.router().pageFor(
            makeAddress({"report", "user", page_.targetId()}, {{"name", page_.displayName()}})));
    else if (key == "clear")
        showClearChatDialog();
    else if (key == "block")
        page_.blocking_->toggle(page_.targetId(), page_.displayName(),
                                page_.record().nickname.value_or(page_.argument("name")));
    else if (key == "retry")
        page_.retry();
}

Task<> PersonMenu::showClearChatDialog()
{
    const auto choice =
        co_await socialChoices({.title = withName(localized("clear_chat_with_user"), page_.displayName()),
                                .message = localized("cannot_undo"),
                                .actions = {{"me", localized("clear_for_me_only"), {}, true},
                                            {"both", localized("clear_for_both"), {}, true}}});
    // An empty choice means that the dialog was left without choosing, and nothing is cleared.
    // "me" reaches clearHistory() as false, "both" as true.
    if (!choice.isEmpty())
        co_await clearHistory(choice == "both");
}

Task<> PersonMenu::clearHistory(bool forBoth)
{
    // Checked again here because the method is public and time has passed in the dialog since the
    // menu was built.
    if (page_.hasPrivateChat())
        co_await page_.clearing_->clear(page_.privateChatId(), forBoth);
}

Task<> PersonMenu::toggleContact()
{
    // Nobody is asked to be a friend across a block; the menu does not offer it either.
    if (page_.busy_ || !page_.sourceAllowsProfile() || (!page_.isContact() && page_.isBlocked()))
        co_return;
    // Read once before the first suspension, so that the request after the dialog goes to the
    // person it was opened for.
    const auto id = page_.targetId();
    if (page_.isContact()) {
        const bool confirmed =
            co_await confirm({.title = localized("remove_contact_title"),
                              .message = withName(localized("remove_contact_confirm"), page_.displayName()),
                              .confirmLabel = localized("remove"),
                              .destructive = true});
        if (!confirmed)
            co_return;
        if (co_await contactListProvider().removeContact(id)) {
            // The page's own contact flag changes only after the server call has succeeded;
            // update() then lets the view show it.
            page_.person_->setContact(false);
            page_.update();
            AppSnackBar::success(withName(localized("remove_contact_success"), page_.displayName()));
        } else {
            AppSnackBar::error(localized("remove_contact_failed"));
        }
        co_return;
    }
    const auto message = co_await showConversationTextEditor(
        {.title = pickText("好友验证", "好友驗證", "Friend verification"),
         .hint = pickText("填写验证信息", "填寫驗證資訊", "Write a message"),
         .confirmLabel = localized("send_buzz"),
         .maxLength = 100});
    // No value means that the editor was cancelled. An empty message is still a value, and the
    // request goes out with it.
    if (!message)
        co_return;
    // Raised for the duration of the request, so that a second tap returns at the check above. It
    // is lowered before the result is examined, which frees the page after a refusal as well as
    // after a success.
    page_.busy_ = true;
    page_.update();
    const auto sent =
        co_await contactListProvider().addContact(id, *message, page_.argument("sourceGroupId"));
    page_.busy_ = false;
    page_.update();
    if (sent.isSuccess()) {
        friendRequestsProvider().refresh();
        AppSnackBar::success(localized("friend_request_sent"));
    } else {
        // A refusal, such as a block on either side, is the server's to explain.
        const auto failed = localized("add_contact_failed");
        // A positive code brings the server's own message, with the general failure text as
        // fallback in all three languages; any other code shows the general text directly.
        AppSnackBar::error(sent.code > 0 ? localizeServerMessage(sent.message, {failed, failed, failed})
                                         : failed);
    }
}

// The card's name falls from the nickname to the public username and then to the localized word
// for a user, so it is not left blank. displayName() goes into shownName, outside the card.
SharedPerson PersonMenu::sharedPerson() const
{
    const auto name = firstNonBlank({publicIdentityValue(page_.record().nickname.value_or(QString())),
                                     page_.publicUsername(), userWord()});
    // The card carries what the person shows everyone, never this user's remark for them.
    return {.card = {.userId = page_.targetId(),
                     .nickname = name,
                     .username = page_.publicUsername(),
                     .avatar = page_.record().avatar.value_or(page_.argument("avatar")),
                     .bio = page_.record().bio.value_or(QString()),
                     .nicknameColor = page_.nicknameColor(),
                     .emojiAvatar = page_.emojiAvatar(),
                     .premiumType = page_.premiumType()},
            .shownName = page_.displayName(),
            .cloudId = page_.contactCloudId(),
            .cloudIdLine = page_.cloudIdLine(),
            .seed = page_.argument("userId")};
}

Task<> PersonMenu::searchMessages()
{
    co_await page_.push(page_.router().pageFor(makeAddress(
        {"chat", page_.privateChatId(), "search"}, {{"name", page_.displayName()}, {"opens", "chat"}})));
}

} // namespace jorvex
