#pragma once

#include "core/services/session/AuthService.h"

namespace jorvex {

/// Where the SMS code for a phone binding goes.
enum class PhoneCodeTarget { firstPhone, currentPhone, newPhone };

/// The account operations that an SMS code confirms. The message of a failure is in the interface language.
class AccountSecurityService : public QObject {
public:
    AccountSecurityService(ApiClient& api, AuthService& auth) : api_(api), auth_(auth) {}

    Task<ApiResponse<>> sendPasswordResetCode(const QString& phone);
    /// The answer's data may name the account's "username".
    Task<ApiResponse<>> resetPasswordByCode(const QString& phone, const QString& code,
                                            const QString& newPassword);
    Task<ApiResponse<>> sendPhoneBindCode(const QString& phone,
                                          PhoneCodeTarget target = PhoneCodeTarget::firstPhone);
    /// With the code sent to the current phone it changes the phone. The user is reloaded on success.
    Task<ApiResponse<>> bindPhone(QString phone, QString code, std::optional<QString> oldCode = {});
    Task<ApiResponse<>> sendPasswordChangeCode();
    Task<ApiResponse<>> changePasswordByCode(const QString& code, const QString& newPassword);
    Task<ApiResponse<>> sendDeleteAccountCode();
    /// Deletes the account on the server; the code travels in the query, as the server takes it.
    Task<ApiResponse<>> deleteAccount(QString code);

private:
    Task<ApiResponse<>> post(ApiPath path, OrderedJson body, FallbackTexts fallback);

    ApiClient& api_;
    AuthService& auth_;
};

extern const Provider<AccountSecurityService> accountSecurityServiceProvider;

} // namespace jorvex
