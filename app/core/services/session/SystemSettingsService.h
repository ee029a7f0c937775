#pragma once

#include "core/network/ApiClient.h"
#include "core/services/session/SystemSettings.h"
#include "core/utils/Preferences.h"

namespace jorvex {

/// The stored copy of the settings, whatever its age; it needs no session.
std::optional<SystemSettings> loadCachedSystemSettings(const Preferences& preferences);

/// Fetches the server settings and keeps them in memory and in the preferences. It never fails: the worst
/// case is the built-in defaults.
class SystemSettingsService : public QObject {
    Q_OBJECT

public:
    SystemSettingsService(ApiClient& api, Preferences& preferences);

    /// From memory, else from a fresh stored copy, else from one shared fetch.
    Task<SystemSettings> getSettings(bool forceRefresh = false);
    /// From memory, else from the stored copy whatever its age.
    std::optional<SystemSettings> getCachedSettings();
    /// False while getSettings has only the built-in defaults to offer.
    bool isKnown() { return getCachedSettings() && !usingDefaults_; }
    bool hasFreshCache() const;
    void clearCache();
    /// Yields how many official contacts the server added.
    Task<qint64> syncOfficialContacts();

signals:
    /// The raw document of a successful fetch, which also configures media delivery.
    void documentReceived(const QJsonObject& document);
    /// A fetch has put new settings into memory.
    void fetched(const jorvex::SystemSettings& settings);

private:
    Task<SystemSettings> fetch();
    void saveToCache(const SystemSettings& settings);

    ApiClient& api_;
    Preferences& preferences_;
    std::optional<SystemSettings> settings_;
    bool usingDefaults_ = false;
    SingleFlight<SystemSettings> fetch_;
    Generation cacheGeneration_;
    QJsonObject lastWritten_;
    Duration lastWrittenAt_{};
};

extern const Provider<SystemSettingsService> systemSettingsServiceProvider;

/// The settings as screens watch them: the stored copy at once, and newer ones as they arrive.
class SystemSettingsNotifier : public QObject {
    Q_OBJECT

public:
    explicit SystemSettingsNotifier(SystemSettingsService& service);

    /// The defaults while nothing is loaded.
    const SystemSettings& value() const { return value_; }
    bool isLoaded() const { return loaded_; }
    /// Loaded, but only with the built-in defaults, because the server could not be asked and nothing was
    /// stored: what the server decides is not known.
    bool hasFailed() const { return loaded_ && failed_; }
    /// The value once it is loaded.
    Task<SystemSettings> ready();
    /// Reads the settings anew, as after clearCache. The old value stays meanwhile.
    void invalidate();
    /// A fetch from the server is under way.
    bool isRefreshing() const { return refreshing_; }

signals:
    void changed();
    void refreshingChanged();

private:
    Task<> refresh(Duration retryPause);
    void publish(const SystemSettings& settings, bool failed);
    void setRefreshing(bool refreshing);

    SystemSettingsService& service_;
    SystemSettings value_;
    bool loaded_ = false;
    bool failed_ = false;
    bool refreshing_ = false;
    Generation refreshes_;
    Timer retry_;
};

extern const Provider<SystemSettingsNotifier> systemSettingsProvider;

} // namespace jorvex
