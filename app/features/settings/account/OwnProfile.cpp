/*
 * Feeds the account's cards with texts built from a copy of the session's user and from the system
 * settings, and starts the edits. The copy, user_, is replaced when the session state changes, and
 * both sources report through the one changed signal that the properties share. The edits go to
 * ProfileActions and write nothing to user_ here: a saved value comes back through the session.
 */
#include "features/settings/account/OwnProfile.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "features/settings/account/ProfileActions.h"
#include "shared/views/text/TextTools.h"

namespace jorvex {

void OwnProfile::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(&auth_, &AuthService::stateChanged, this, [this](const AuthState& state) {
        user_ = state.user.value_or(User());
        emit changed();
    });
}

QString OwnProfile::name() const
{
    return firstNonBlank({publicIdentityValue(user_.nickname), publicIdentityValue(user_.username),
                          pickText("未登录", "未登入", "Not signed in")});
}

QString OwnProfile::handle() const
{
    const auto username = publicIdentityValue(user_.username);
    // A username of "ann" or "@ann" gives "@ann"; an empty one stays empty instead of becoming a
    // lone "@".
    return username.isEmpty() || username.startsWith('@') ? username : '@' + username;
}

QString OwnProfile::idLine() const
{
    return publicId().isEmpty() ? localized("public_id_pending")
                                : localized("public_id_label") + ' ' + publicId();
}

QString OwnProfile::emojiStatus() const
{
    return firstNonBlank({user_.emojiAvatar, settings_.value().defaultEmojiStatus});
}

void OwnProfile::copy(const QString& text, const QString& notice)
{
    TextTools::copy(text);
    AppSnackBar::show({.text = notice, .duration = 1s});
}

void OwnProfile::showQr()
{
    auto page = router().pageFor("/my-qr-code");
    page.transition = Page::Transition::fade;
    router().show(page);
}

void OwnProfile::editNickname()
{
    editProfileText(ProfileTextField::nickname);
}

void OwnProfile::editSignature()
{
    editProfileText(ProfileTextField::signature);
}

void OwnProfile::chooseEmojiStatus()
{
    editEmojiStatus(this);
}

Task<> OwnProfile::runChangeAvatar()
{
    // Covers the menu and the dialogs too, so a second tap meanwhile starts no second flow.
    if (changingAvatar_)
        co_return;
    changingAvatar_ = true;
    co_await editProfileAvatar(this, [this] {
        uploading_ = true;
        emit changed();
    });
    // A cancelled change gets here as well, and so does a failed one that editProfileAvatar has
    // already reported.
    changingAvatar_ = false;
    uploading_ = false;
    emit changed();
}

} // namespace jorvex
