#pragma once

#include "core/network/ApiClient.h"
#include "core/utils/AccountPreferences.h"
#include "domain/people/PrivacySettings.h"

namespace jorvex {

/// The signed-in account's privacy options: the copy that this device keeps of them, which shows at once,
/// then the server's, which counts. A change shows at once and stands only once the server has taken it.
class PrivacySettingsService : public QObject {
    Q_OBJECT

public:
    PrivacySettingsService(ApiClient& api, AccountPreferences& preferences);

    const PrivacySettings& value() const { return value_; }
    /// The cached copy, then the server's. Each further call asks the server again.
    Task<> load();
    /// Sends the one option in which `wanted` differs; sends nothing when none does. A refusal, or no answer,
    /// puts the option back as it was, and the response says why. Only lastSeenVisibility, phoneVisibility,
    /// the two search switches and deviceLockEnabled can be changed.
    Task<ApiResponse<>> change(PrivacySettings wanted);

signals:
    void changed();

private:
    void readCache();
    void writeCache();
    void set(const PrivacySettings& value);

    ApiClient& api_;
    AccountPreferences& preferences_;
    PrivacySettings value_;
    /// Keeps an older load from overwriting a newer one, or a change made since.
    Generation loads_;
};

extern const Provider<PrivacySettingsService> privacySettingsProvider;

} // namespace jorvex
