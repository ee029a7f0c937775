/*
 * Checks phone numbers and paces the requests for an SMS code. A request must pass the form's rule
 * and canSend(); it then awaits the sender, and success starts a one-second countdown that blocks
 * the next request until it reaches zero.
 */
#include "shared/sms/SmsCode.h"

#include "core/i18n/AppLanguage.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

constexpr int resendPauseSeconds = 60;

} // namespace

bool isMainlandPhone(const QString& phone)
{
    // \z matches at the very end, whereas $ would also accept a number followed by a newline.
    static const QRegularExpression pattern(R"(^1[3-9][0-9]{9}\z)");
    return phone.contains(pattern);
}

QString smsCodeSentText()
{
    return pickText("验证码已发送", "驗證碼已發送", "Verification code sent");
}

Task<SmsCodeAnswer> SmsCode::request(QString phone, PhoneRule accepts, Sender send)
{
    if (!accepts(phone))
        co_return SmsCodeAnswer{SmsCodeAnswer::refusedPhone, {}};
    if (!canSend())
        co_return SmsCodeAnswer{SmsCodeAnswer::notAsked, {}};
    sending_ = true;
    emit changed();
    emit asking();
    const auto response = co_await send(phone);
    sending_ = false;
    if (response.isSuccess()) {
        tick_.every(1s, [this] { setSecondsLeft(secondsLeft_ - 1); });
        emit sent();
    }
    // Zero after a failure lets the user ask again at once.
    setSecondsLeft(response.isSuccess() ? resendPauseSeconds : 0);
    co_return response.isSuccess() ? SmsCodeAnswer{SmsCodeAnswer::sent, {}}
                                   : SmsCodeAnswer{SmsCodeAnswer::failed, response.message};
}

void SmsCode::setSecondsLeft(int seconds)
{
    secondsLeft_ = seconds;
    if (seconds == 0)
        tick_.stop();
    emit changed();
}

} // namespace jorvex
