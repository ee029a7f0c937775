/*
 * Edits one text of the profile, the nickname or the signature, chosen once in start() by the
 * page's argument. While typing, the field passes its text through fitted() and clears an old
 * message with edited(); saving runs the checks in runSave() and then a single updateProfile call.
 * Both outcomes end in either close() or fail(), and fail() with an empty text simply clears the
 * message.
 */
#include "features/settings/account/ProfileTextEditorState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"

namespace jorvex {

QString profileTextProblem(const QString& value, bool nickname)
{
    if (nickname && value.isEmpty())
        return pickText("昵称不能为空", "暱稱不能為空", "Enter a nickname.");
    // Code points are counted here, while fitted() counts graphemes, so a text that fits the field
    // can still be refused: 15 family emoji of 7 code points each are 15 graphemes but 105 code
    // points, over the 100 of a nickname.
    const int limit = nickname ? 100 : 500;
    if (value.toUcs4().size() > limit) {
        const auto number = QString::number(limit);
        return pickText("最多 " + number + " 个字符", "最多 " + number + " 個字元",
                        "Maximum " + number + " characters.");
    }
    return {};
}

void ProfileTextEditorState::start()
{
    nickname_ = argument("field") != "signature";
    const auto user = auth_.user().value_or(User());
    // Remembered so that runSave() can refuse to write this text into another account.
    owner_ = user.uuid;
    initial_ = nickname_ ? publicIdentityValue(user.nickname) : user.bio;
    emit changed();
}

QString ProfileTextEditorState::title() const
{
    return nickname_ ? localized("nickname") : localized("signature");
}

QString ProfileTextEditorState::hint() const
{
    return nickname_ ? title() : localized("bio_hint");
}

QString ProfileTextEditorState::fitted(const QString& text) const
{
    auto kept = text;
    // Breaks go before the cut, so they use up none of the limit.
    if (nickname_)
        kept.remove(u'\n').remove(u'\r');
    return firstGraphemes(kept, limit());
}

void ProfileTextEditorState::edited()
{
    if (!error_.isEmpty())
        fail({});
}

void ProfileTextEditorState::fail(const QString& message)
{
    error_ = message;
    emit changed();
}

Task<> ProfileTextEditorState::runSave(QString text)
{
    // The text is taken by value because the coroutine goes on after save() has returned and its
    // reference may be gone.
    if (saving_ || !entry().isCurrent())
        co_return;
    const auto value = (nickname_ ? text.remove(u'\n').remove(u'\r') : text).trimmed();
    // Comes before the other checks: an untouched text closes the page without a request, even a
    // nickname that was empty from the start.
    if (value == initial_.trimmed())
        co_return close();
    if (owner_.isEmpty() || auth_.userId() != owner_)
        co_return fail(pickText("账号已切换，请重新打开", "帳號已切換，請重新開啟",
                                "Account changed. Reopen this screen."));
    if (const auto problem = profileTextProblem(value, nickname_); !problem.isEmpty())
        co_return fail(problem);

    saving_ = true;
    error_.clear();
    emit changed();
    const auto response = co_await auth_.updateProfile(nickname_ ? ProfileUpdate{.nickname = value}
                                                                 : ProfileUpdate{.bio = value});
    saving_ = false;
    if (response.isSuccess() && entry().isCurrent())
        co_return close();
    // A success lands here only when the page is no longer the current entry; the empty message
    // then just announces that saving has ended.
    fail(response.isSuccess()
             ? QString()
             : localizeServerMessage(response.message,
                                     {"更新失败，请重试", "更新失敗，請重試", "Update failed. Try again."}));
}

} // namespace jorvex
