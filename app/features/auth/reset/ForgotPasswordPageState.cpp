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
    connect(&sms_, &SmsCode::asking, this, [this] { showFixedMessage({}); });
}

Task<> ForgotPasswordPageState::requestCode()
{
    const auto accepts = [](const QString& number) { return resetPhoneProblem(number).isEmpty(); };
    const auto answer = co_await sms_.request(phone.trimmed(), accepts, [this](const QString& number) {
        return security_.sendPasswordResetCode(number);
    });
    switch (answer.outcome) {
    case SmsCodeAnswer::refusedPhone:
        co_return showMessage([phone = phone] { return resetPhoneProblem(phone); });
    case SmsCodeAnswer::notAsked:
        co_return showFixedMessage({});
    case SmsCodeAnswer::sent:
        co_return showMessage(smsCodeSentText, false);
    case SmsCodeAnswer::failed:
        co_return showFixedMessage(answer.message);
    }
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
