#include "core/services/session/SystemSettingsService.h"

#include "core/async/Await.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

constexpr auto cacheKey = "system_settings_cache";
constexpr auto cacheTimeKey = "system_settings_cache_time";
constexpr Duration freshFor = 30min;
constexpr Duration rewritePause = 5min;
constexpr Duration firstRetryPause = 2s;
constexpr Duration longestRetryPause = 2min;

} // namespace

const Provider<SystemSettingsService> systemSettingsServiceProvider{
    Lifetime::process,
    [] { return std::make_unique<SystemSettingsService>(apiClientProvider(), preferencesProvider()); }};

const Provider<SystemSettingsNotifier> systemSettingsProvider{
    Lifetime::process,
    [] { return std::make_unique<SystemSettingsNotifier>(systemSettingsServiceProvider()); }};

std::optional<SystemSettings> loadCachedSystemSettings(const Preferences& preferences)
{
    const auto text = preferences.string(cacheKey).value_or(QString());
    try {
        if (!text.isEmpty())
            return SystemSettings::fromJson(Json::parse(text.toUtf8()));
    } catch (const JsonError& error) {
        logLine("SystemSettings") << "Failed to load cached settings:" << error.what();
    }
    return std::nullopt;
}

SystemSettingsService::SystemSettingsService(ApiClient& api, Preferences& preferences)
    : api_(api), preferences_(preferences)
{
    connect(&api, &ApiClient::identityChanged, this, [this] { fetch_.forget(); });
}

Task<SystemSettings> SystemSettingsService::getSettings(bool forceRefresh)
{
    if (!forceRefresh && (settings_ || hasFreshCache())) {
        if (const auto cached = getCachedSettings())
            return readyTask(*cached);
    }
    return fetch_.run([this] { return fetch(); });
}

std::optional<SystemSettings> SystemSettingsService::getCachedSettings()
{
    if (!settings_)
        settings_ = loadCachedSystemSettings(preferences_);
    return settings_;
}

bool SystemSettingsService::hasFreshCache() const
{
    const auto writtenAt = preferences_.integer(cacheTimeKey).value_or(0);
    return writtenAt >= 1 && Clock::nowMs() - writtenAt <= freshFor.count();
}

void SystemSettingsService::clearCache()
{
    cacheGeneration_.next();
    fetch_.forget();
    settings_.reset();
    usingDefaults_ = false;
    lastWritten_ = {};
    preferences_.remove(cacheKey);
    preferences_.remove(cacheTimeKey);
}

Task<qint64> SystemSettingsService::syncOfficialContacts()
{
    const auto readAdded = [](const Json& data) { return data["added"].integer(); };
    const auto response =
        co_await api_.post("user-settings/sync-official-contacts", {}, readAdded, {.repeatable = true});
    if (response.isSuccess())
        co_return response.data.value_or(0);
    logLine("SystemSettings") << "Error syncing official contacts:" << response.message;
    co_return 0;
}

Task<SystemSettings> SystemSettingsService::fetch()
{
    const auto generation = cacheGeneration_.current();
    const auto revision = api_.identityRevision();
    const auto response = co_await api_.get("app/settings", {.fresh = true});
    if (!cacheGeneration_.isCurrent(generation) || revision != api_.identityRevision()) {
        logLine("SystemSettings") << "Error fetching settings: Settings session changed";
        co_return getCachedSettings().value_or(SystemSettings());
    }

    if (response.isSuccess() && response.hasData()) {
        try {
            emit documentReceived(response.data.object());
            const auto settings = SystemSettings::fromJson(response.data);
            settings_ = settings;
            usingDefaults_ = false;
            saveToCache(settings);
            emit fetched(settings);
            co_return settings;
        } catch (const JsonError& error) {
            logLine("SystemSettings") << "Error fetching settings:" << error.what();
        }
    }
    if (!getCachedSettings()) {
        settings_.emplace();
        usingDefaults_ = true;
    }
    co_return *settings_;
}

void SystemSettingsService::saveToCache(const SystemSettings& settings)
{
    const auto json = settings.toJson();
    if (json == lastWritten_ && Clock::elapsed() - lastWrittenAt_ < rewritePause)
        return;
    preferences_.setJson(cacheKey, json);
    preferences_.setInteger(cacheTimeKey, Clock::nowMs());
    if (!preferences_.commit()) {
        logLine("SystemSettings") << "Error saving to cache: the preferences cannot be written";
        return;
    }
    lastWritten_ = json;
    lastWrittenAt_ = Clock::elapsed();
}

SystemSettingsNotifier::SystemSettingsNotifier(SystemSettingsService& service) : service_(service)
{
    connect(&service, &SystemSettingsService::fetched, this,
            [this](const SystemSettings& settings) { publish(settings, false); });
    invalidate();
}

Task<SystemSettings> SystemSettingsNotifier::ready()
{
    if (!loaded_)
        co_await signalled(this, &SystemSettingsNotifier::changed);
    co_return value_;
}

void SystemSettingsNotifier::invalidate()
{
    retry_.stop();
    refresh(firstRetryPause);
}

Task<> SystemSettingsNotifier::refresh(Duration retryPause)
{
    const auto ticket = refreshes_.next();
    const auto isUpToDate = [this] { return service_.isKnown() && service_.hasFreshCache(); };
    if (service_.isKnown())
        publish(*service_.getCachedSettings(), false);
    if (isUpToDate()) {
        setRefreshing(false);
        co_return;
    }

    setRefreshing(true);
    const auto settings = co_await service_.getSettings(true);
    if (!refreshes_.isCurrent(ticket))
        co_return;
    setRefreshing(false);
    publish(settings, !service_.isKnown());
    if (!isUpToDate())
        retry_.once(retryPause, [this, retryPause] { refresh(std::min(2 * retryPause, longestRetryPause)); });
}

void SystemSettingsNotifier::setRefreshing(bool refreshing)
{
    if (std::exchange(refreshing_, refreshing) != refreshing)
        emit refreshingChanged();
}

void SystemSettingsNotifier::publish(const SystemSettings& settings, bool failed)
{
    const bool failureChanged = std::exchange(failed_, failed) != failed;
    if (std::exchange(loaded_, true) && settings == value_ && !failureChanged)
        return;
    value_ = settings;
    emit changed();
}

} // namespace jorvex
