#include "features/auth/qr/QrLoginState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"

namespace jorvex {
namespace {

constexpr Duration pollPause = 2s;

} // namespace

QString QrLoginState::problem() const
{
    if (!agreed_)
        return pickText("请先阅读并同意用户协议和隐私政策", "請先閱讀並同意使用者協議和隱私政策",
                        "Please read and agree to the Terms and Privacy Policy first");
    if (status_ == Status::expired)
        return pickText("二维码已过期，请点击右上角刷新", "QR 碼已過期，請點擊右上角重新整理",
                        "The QR code has expired. Tap refresh in the top-right corner.");
    return error_;
}

void QrLoginState::refresh()
{
    const auto attempt = attempts_.next();
    ticket_.reset();
    if (shown_ && agreed_)
        createTicket(attempt);
    else
        setStatus(Status::idle);
}

Task<> QrLoginState::createTicket(Generation::Ticket attempt)
{
    setStatus(Status::loading);
    const auto created = co_await QrTicket::create(&apiClientProvider(), &deviceServiceProvider());
    if (!attempts_.isCurrent(attempt))
        co_return;
    if (!created.data)
        co_return setStatus(
            Status::error,
            localizeServerMessage(created.isSuccess() ? QString() : created.message,
                                  {"二维码生成失败", "QR 碼生成失敗", "Failed to generate QR code"}));
    ticket_ = *created.data;
    setStatus(ticket_->cameExpired() ? Status::expired : Status::pending);
    if (ticket_->canBePolled())
        poll(attempt);
}

Task<> QrLoginState::poll(Generation::Ticket attempt)
{
    while (status_ == Status::pending) {
        co_await delay(pollPause);
        if (!attempts_.isCurrent(attempt))
            co_return;
        const auto response = co_await ticket_->fetchStatus();
        if (!attempts_.isCurrent(attempt))
            co_return;
        if (!response.isSuccess() || !response.data.isObject())
            continue;
        const auto status = response.data["status"].text("expired");
        const auto token = response.data["token"].text();
        if (status == "expired")
            setStatus(Status::expired);
        else if (status == "confirmed" && !token.isEmpty())
            signIn(attempt, token);
    }
}

Task<> QrLoginState::signIn(Generation::Ticket attempt, QString token)
{
    setStatus(Status::confirmed);
    if (!co_await auth_.loginWithToken(token, SignInChoices{autoSignIn_}) && attempts_.isCurrent(attempt))
        setStatus(Status::error, pickText("二维码登录失败，请刷新后重试", "QR 碼登入失敗，請重新整理後再試",
                                          "QR login failed. Please refresh and try again."));
}

void QrLoginState::setStatus(Status status, const QString& error)
{
    status_ = status;
    error_ = error;
    emit changed();
}

} // namespace jorvex
