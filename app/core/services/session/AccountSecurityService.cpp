#include "core/services/session/AccountSecurityService.h"

#include "core/services/session/AuthTexts.h"

namespace jorvex {

namespace {

const FallbackTexts sendFailed{"发送失败", "發送失敗", "Send failed."};

} // namespace

const Provider<AccountSecurityService> accountSecurityServiceProvider{
    Lifetime::process,
    [] { return std::make_unique<AccountSecurityService>(apiClientProvider(), authServiceProvider()); }};

Task<ApiResponse<>> AccountSecurityService::sendPasswordResetCode(const QString& phone)
{
    return post("auth/password/send-reset-code", OrderedJson().add("phone", phone), sendFailed);
}

Task<ApiResponse<>> AccountSecurityService::resetPasswordByCode(const QString& phone, const QString& code,
                                                                const QString& newPassword)
{
    return post("auth/password/reset-by-code",
                OrderedJson().add("phone", phone).add("code", code).add("new_password", newPassword),
                {"重置失败", "重置失敗", "Reset failed."});
}

Task<ApiResponse<>> AccountSecurityService::sendPhoneBindCode(const QString& phone, PhoneCodeTarget target)
{
    if (target == PhoneCodeTarget::firstPhone)
        return post("user/phone/send-bind-code", OrderedJson().add("phone", phone), sendFailed);
    const auto body = target == PhoneCodeTarget::currentPhone
                          ? OrderedJson().add("target", "old")
                          : OrderedJson().add("phone", phone).add("target", "new");
    return post("user/phone/change/send-code", body, sendFailed);
}

Task<ApiResponse<>> AccountSecurityService::bindPhone(QString phone, QString code,
                                                      std::optional<QString> oldCode)
{
    auto body = OrderedJson().add("phone", phone).add("code", code);
    if (oldCode)
        body.add("old_code", *oldCode);
    const auto response = co_await post(ApiPath("user/phone") / (oldCode ? "change" : "bind"), body,
                                        {"绑定失败", "綁定失敗", "Binding failed."});
    if (response.isSuccess())
        co_await auth_.getCurrentUser();
    co_return response;
}

Task<ApiResponse<>> AccountSecurityService::sendPasswordChangeCode()
{
    return post("user/password/send-change-code", OrderedJson(), sendFailed);
}

Task<ApiResponse<>> AccountSecurityService::changePasswordByCode(const QString& code,
                                                                 const QString& newPassword)
{
    return post("user/password/change-by-code",
                OrderedJson().add("code", code).add("new_password", newPassword),
                {"修改失败", "修改失敗", "Update failed."});
}

Task<ApiResponse<>> AccountSecurityService::sendDeleteAccountCode()
{
    return post("user/account/send-delete-code", OrderedJson(), sendFailed);
}

Task<ApiResponse<>> AccountSecurityService::deleteAccount(QString code)
{
    co_return localizeAuthResponseMessage(co_await api_.remove(ApiPath("user/account").with("code", code)),
                                          tableFallback("operation_failed_retry"));
}

/// An empty body sends none.
Task<ApiResponse<>> AccountSecurityService::post(ApiPath path, OrderedJson body, FallbackTexts fallback)
{
    const auto sent = body.isEmpty() ? api_.post(path) : api_.post(path, body);
    co_return localizeAuthResponseMessage(co_await sent, fallback);
}

} // namespace jorvex
