/*
 * Shows the signed-in user's profile from a copy that follows the authentication service, and
 * starts the flows that change it. Saving a username passes through the availability check, a
 * confirmation and the request, and closes the page at the end. saving_ is shared with the change
 * of avatar, so neither can start while the other runs.
 */
#include "features/settings/account/EditProfilePageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "features/settings/account/ProfileActions.h"
#include "shared/views/prompts/Prompts.h"
#include "shared/views/text/TextTools.h"

namespace jorvex {

void EditProfilePageState::start()
{
    embedded_ = argument<bool>("embedded");
    // The name from the opening is what runSave() compares with to see whether anything was
    // changed.
    check_.setInitialName(publicIdentityValue(user_.username));
    connect(&check_, &ProfileUsernameCheck::changed, this, &PageState::changed);
    connect(&auth_, &AuthService::stateChanged, this, [this](const AuthState& state) {
        // Signing out leaves an empty user, and the rows follow it. owner_ keeps the account from
        // the opening, so that runSave() can notice the difference.
        user_ = state.user.value_or(User());
        emit changed();
    });
}

QString EditProfilePageState::nickname() const
{
    return publicIdentityValue(user_.nickname);
}

QString EditProfilePageState::name() const
{
    // The first text that is not blank wins: nickname, then username, then the text for "offline".
    return firstNonBlank({nickname(), publicIdentityValue(user_.username), localized("offline")});
}

QString EditProfilePageState::phone() const
{
    return user_.phone.isEmpty() ? localized("bind") : formatProfilePhone(user_.phone);
}

Task<> EditProfilePageState::runSave(QString username)
{
    if (saving_)
        co_return;
    const auto name = username.trimmed();
    // An unchanged name closes the page without a question or a request. Spaces around it do not
    // count as a change.
    if (name == check_.initialName())
        co_return closeProfile();
    // The check's result counts only for the name it was made for: if "anna" was found available
    // and the field now says "anna2", the save is refused.
    if (name.isEmpty() || check_.state() != ProfileUsernameCheck::Available ||
        check_.availableName() != name) {
        AppSnackBar::plain(name.isEmpty()
                               ? pickText("用户名不能为空", "使用者名稱不能為空", "Enter a username.")
                               : firstNonBlank({check_.message(), localized("verify_username_first")}));
        co_return;
    }

    // Set before the question and not just for the request, so that no second save or avatar
    // change starts while the dialog is open.
    saving_ = true;
    emit changed();
    const bool confirmed =
        co_await confirmSetting({.title = localized("confirm_change_username"),
                                 .message = pickText("修改后，请使用新用户名 @" + name + " 登录。",
                                                     "修改後，請使用新使用者名稱 @" + name + " 登入。",
                                                     "After this change, sign in as @" + name + "."),
                                 .confirmLabel = localized("confirm_change")});
    // Things may have changed while the dialog was open, so all is tested again: the page must
    // still be current, the name still the one found available, and the account the one that
    // opened the page. Otherwise the save ends without a message.
    if (!confirmed || !entry().isCurrent() || check_.availableName() != name || auth_.userId() != owner_) {
        saving_ = false;
        co_return emit changed();
    }
    const auto response = co_await auth_.updateProfile({.username = name});
    saving_ = false;
    emit changed();
    if (!response.isSuccess())
        co_return AppSnackBar::plain(
            localizeServerMessage(response.message, {"更新失败", "更新失敗", "Update failed"}));
    // Reached only once the server has accepted the name; after a refusal the check keeps its
    // state and the page stays open.
    check_.settle(name);
    closeProfile();
}

void EditProfilePageState::closeProfile()
{
    // In the pane, closing the root page closes the pane.
    if (entry().isCurrent())
        close();
}

Task<> EditProfilePageState::runChangeAvatar()
{
    if (saving_)
        co_return;
    // Held until the whole avatar flow returns, during which runSave() leaves at once.
    saving_ = true;
    emit changed();
    co_await editProfileAvatar(this);
    saving_ = false;
    emit changed();
}

void EditProfilePageState::editNickname()
{
    editProfileText(ProfileTextField::nickname);
}

void EditProfilePageState::editSignature()
{
    editProfileText(ProfileTextField::signature);
}

Task<> EditProfilePageState::runChangePhone()
{
    auto page = router().pageFor("/bind-phone");
    // The router's page is a copy of its own here, so the number goes to this one opening.
    page.arguments.insert("currentPhone", user_.phone);
    co_await push(page);
}

void EditProfilePageState::showQr()
{
    auto page = router().pageFor("/my-qr-code");
    page.transition = Page::Transition::fade;
    router().show(page);
}

void EditProfilePageState::copyUsername(const QString& text)
{
    // The sign is added here, so the caller passes the bare name: "anna" is copied as "@anna".
    TextTools::copy('@' + text);
    AppSnackBar::show({.text = localized("username_copied"), .duration = 1s});
}

void EditProfilePageState::copyInviteLink()
{
    const auto code = firstNonBlank({publicIdentityValue(user_.username), "user"});
    // Without settings yet, the defaults name no address, and the message says where to set one.
    const auto link = settings_.value().buildInviteLink(code);
    if (link.isEmpty())
        return AppSnackBar::plain(
            pickText("请先在后台配置邀请注册链接域名", "請先在後台配置邀請註冊連結網域",
                     "Configure the invite registration domain in the admin panel first"));
    TextTools::copy(link);
    AppSnackBar::plain(localized("link_copied"));
}

} // namespace jorvex
