/*
 * Sends the SMS codes and links the number, with every outcome told in a snack bar. Both kinds of
 * code pass through sendCode(), which differs by target, and bind() then hands the number and the
 * codes to the service. Sending and binding shut each other out through isBusy(), so only one
 * request of this page runs at a time.
 */
#include "features/settings/phone/BindPhonePageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {
namespace {

constexpr int endingLength = 4;

/// The service's task, because a page that the router insisted on goes as soon as the user has a number.
Task<bool> bindAndTell(AccountSecurityService* security, QString phone, QString code,
                       std::optional<QString> oldCode)
{
    // The texts are held by value and the service by pointer, so nothing used after this wait
    // belongs to the page.
    const auto response = co_await security->bindPhone(phone, code, oldCode);
    AppSnackBar::plain(response.isSuccess() ? pickText(oldCode ? "手机号已更换" : "绑定成功", "綁定成功",
                                                       "Phone number linked successfully")
                                            : response.message);
    co_return response.isSuccess();
}

} // namespace

void BindPhonePageState::start()
{
    currentPhone_ = argument("currentPhone");
    // Readiness and busyness are computed from these objects, so their changes must be passed on
    // as the page's own or its bindings would go stale.
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    for (auto* sms : {&newSms_, &oldSms_})
        connect(sms, &SmsCode::changed, this, &PageState::changed);
}

QString BindPhonePageState::oldEnding() const
{
    // `last(4)` needs at least four characters, so a shorter or missing number gives an empty
    // text.
    return currentPhone_.size() < endingLength ? QString() : currentPhone_.last(endingLength);
}

void BindPhonePageState::sendNewCode(const QString& phone)
{
    sendCode(&newSms_, phone, isChanging() ? PhoneCodeTarget::newPhone : PhoneCodeTarget::firstPhone);
}

Task<> BindPhonePageState::sendCode(SmsCode* sms, QString phone, PhoneCodeTarget target)
{
    if (isBusy())
        co_return;
    // The code for the number that is linked now goes to that number, which the page does not ask for.
    const auto accepts = [target](const QString& number) {
        // sendOldCode() passes an empty number, which the format check would refuse.
        return target == PhoneCodeTarget::currentPhone || isMainlandPhone(number);
    };
    const auto answer = co_await sms->request(phone, accepts, [this, target](const QString& number) {
        return security_.sendPhoneBindCode(number, target);
    });
    // An answer of `notAsked` shows nothing; a failed request shows the message that came with it.
    if (answer.outcome == SmsCodeAnswer::refusedPhone)
        AppSnackBar::plain(pickText("请输入 11 位大陆手机号", "請輸入 11 位大陸手機號",
                                    "Enter an 11-digit mainland China phone number"));
    else if (answer.outcome != SmsCodeAnswer::notAsked)
        AppSnackBar::plain(answer.outcome == SmsCodeAnswer::sent ? smsCodeSentText() : answer.message);
}

Task<> BindPhonePageState::bind(QString phone, QString code, QString oldCode)
{
    if (isBusy() || !isSmsReady())
        co_return;
    // The old number's code is required only when a number is being replaced.
    if (!isMainlandPhone(phone) || code.size() != smsCodeLength ||
        (isChanging() && oldCode.size() != smsCodeLength))
        co_return AppSnackBar::plain(pickText("请填写手机号和验证码", "請填寫手機號和驗證碼",
                                              "Please enter your phone number and verification code"));
    binding_ = true;
    emit changed();
    // Without a linked number the old code is left out, whatever the caller passed.
    const bool bound =
        co_await bindAndTell(&security_, phone, code, isChanging() ? std::optional(oldCode) : std::nullopt);
    binding_ = false;
    emit changed();
    // A page that can go back returns true to its opener. One that cannot, but is still open,
    // leads to the home page instead.
    if (bound && entry().canGoBack())
        close(true);
    else if (bound && entry().isOpen())
        router().go("/home");
}

} // namespace jorvex
