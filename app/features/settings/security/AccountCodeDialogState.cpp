/*
 * Drives a dialog that requests an SMS code and then uses it to change the password or delete the
 * account. Both steps begin with the same guard: nothing else is running, and the signed-in
 * account is still the one the dialog was opened for. Input is checked locally before it is sent,
 * and failures come back through one message, which a code-sent notice overrides.
 */
#include "features/settings/security/AccountCodeDialogState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "domain/people/PrivacySettings.h"

namespace jorvex {

// Reports the first problem only, in the order of the checks. For a deletion the password checks
// are not reached, so those two arguments may be empty.
QString accountCodeProblem(bool forDeletion, const QString& confirmation, const QString& code,
                           const QString& password, const QString& repeated)
{
    if (forDeletion && confirmation != "DELETE")
        return pickText("请正确输入 DELETE", "請正確輸入 DELETE", "Please enter DELETE exactly");
    if (code.trimmed().isEmpty())
        return pickText("请输入短信验证码", "請輸入簡訊驗證碼", "Enter the SMS verification code");
    if (forDeletion)
        return {};
    // Length is counted without outer spaces, as runConfirm sends it: " abc12 " has five
    // characters and is refused.
    if (password.trimmed().size() < 6)
        return pickText("新密码至少 6 位", "新密碼至少 6 位", "Use at least 6 characters");
    if (password.trimmed() != repeated.trimmed())
        return pickText("两次输入的新密码不一致", "兩次輸入的新密碼不一致",
                        "The two new passwords do not match");
    return {};
}

void AccountCodeDialogState::start()
{
    forDeletion_ = argument<bool>("forDeletion");
    accountUuid_ = argument("accountUuid");
    connect(&sms_, &SmsCode::changed, this, &PageState::changed);
    emit changed();
}

bool AccountCodeDialogState::isForThisAccount() const
{
    // An empty uuid matches nothing; otherwise a missing argument would equal the empty id of a
    // signed-out session.
    return !accountUuid_.isEmpty() && auth_.userId() == accountUuid_;
}

QString AccountCodeDialogState::message() const
{
    // The notice is worded on each read rather than stored, so it follows a change of language.
    return codeSent_ ? pickText("验证码已发送", "驗證碼已傳送", "Verification code sent") : message_;
}

// Replaces whatever was shown, including the code-sent notice; an empty text clears both.
void AccountCodeDialogState::say(const QString& message)
{
    message_ = message;
    codeSent_ = false;
    emit changed();
}

Task<> AccountCodeDialogState::runSendCode()
{
    if (isBusy() || !isForThisAccount())
        co_return;
    say({});
    // The code goes to the account's own number, which the dialog does not ask for.
    const auto answer = co_await sms_.request(
        {}, [](const QString&) { return true; },
        [this](const QString&) {
            return forDeletion_ ? security_.sendDeleteAccountCode() : security_.sendPasswordChangeCode();
        });
    // Outcomes other than these two leave the message empty, as it was cleared before the request.
    if (answer.outcome == SmsCodeAnswer::sent) {
        codeSent_ = true;
        emit changed();
    } else if (answer.outcome == SmsCodeAnswer::failed)
        say(privacyServerMessage(answer.message));
}

// The texts are taken by value because the coroutine goes on after confirm() has returned and its
// references may have ended.
Task<> AccountCodeDialogState::runConfirm(QString confirmation, QString code, QString password,
                                          QString repeated)
{
    if (isBusy() || !isForThisAccount())
        co_return;
    if (const auto problem = accountCodeProblem(forDeletion_, confirmation, code, password, repeated);
        !problem.isEmpty())
        co_return say(problem);
    // From here until the answer arrives isBusy() holds back a second request, and the entry is
    // marked as intercepting back.
    busy_ = true;
    entry().setProperty("interceptsBack", true);
    say({});
    const auto response = forDeletion_
                              ? co_await security_.deleteAccount(code.trimmed())
                              : co_await security_.changePasswordByCode(code.trimmed(), password.trimmed());
    // Both are undone before the result is looked at, so close() and a further attempt find the
    // dialog idle.
    busy_ = false;
    entry().setProperty("interceptsBack", false);
    if (response.isSuccess())
        co_return close(true);
    // A failure on the client's side carries no server text to show, so it gets a general wording.
    say(response.code == clientFailureCode ? localized("operation_failed")
                                           : privacyServerMessage(response.message));
}

} // namespace jorvex
