#include "features/auth/reset/ForgotPasswordPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"

namespace jorvex {
namespace {

constexpr Duration readingTime = 1200ms;

QString resetNotice(const QString& username)
{
    if (username.isEmpty())
        return pickText("密码已重置，请重新登录", "密碼已重置，請重新登入",
                        "Password reset. Please log in again");
    return pickText("密码已重置，账号：", "密碼已重置，帳號：", "Password reset. Account: ") + username;
}

} // namespace

void ForgotPasswordPageState::start()
{
    connect(&entry(), &PageEntry::backRequested, this, [this] { leave({}); });
    connect(this, &ForgotPasswordPageState::edited, this, [this] { showFixedMessage({}); });
}

Task<> ForgotPasswordPageState::requestCode()
{
    if (const auto problem = resetPhoneProblem(phone); !problem.isEmpty())
        co_return showMessage([phone = phone] { return resetPhoneProblem(phone); });
    showFixedMessage({});
    if (!sms_.canSend())
        co_return;
    const auto response = co_await sms_.send(security_.sendPasswordResetCode(phone.trimmed()));
    if (response.isSuccess())
        showMessage(smsCodeSentText, false);
    else
        showFixedMessage(response.message);
}

Task<> ForgotPasswordPageState::reset()
{
    if (isSubmitting_)
        co_return;
    const ResetForm form = *this;
    isSubmitting_ = resetFormProblem(form).isEmpty();
    if (!isSubmitting_)
        co_return showMessage([form] { return resetFormProblem(form); });
    showFixedMessage({});

    const auto response =
        co_await security_.resetPasswordByCode(phone.trimmed(), code.trimmed(), newPassword);
    if (!response.isSuccess()) {
        isSubmitting_ = false;
        co_return showFixedMessage(response.message);
    }
    // The button stays off: the code is spent, and a second press would only report that.
    const auto username = response.data["username"].text().trimmed();
    showMessage([username] { return resetNotice(username); }, false);
    co_await delay(readingTime);
    leave(username.isEmpty() ? QVariantMap() : QVariantMap{{"username", username}});
}

void ForgotPasswordPageState::leave(const QVariant& result)
{
    if (entry().canGoBack())
        close(result);
    else
        router().go("/login");
}

void ForgotPasswordPageState::showMessage(std::function<QString()> message, bool isError)
{
    message_ = std::move(message);
    messageIsError_ = isError;
    emit changed();
}

void ForgotPasswordPageState::showFixedMessage(const QString& message, bool isError)
{
    showMessage(message.isEmpty() ? std::function<QString()>() : [message] { return message; }, isError);
}

} // namespace jorvex
