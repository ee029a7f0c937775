/*
 * Gives the settings list its device count, theme and version texts, and runs the sheets that
 * change the language and the theme. The texts are read on demand, and start() forwards the
 * signals of the theme, the settings and the device count as changed, so that the view reads them
 * again. A sheet or question is awaited, and its answer takes effect only when the user made a
 * choice.
 */
#include "features/settings/hub/SettingsListState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/services/device_sessions/DeviceInfo.h"
#include "core/utils/AccountPreferences.h"
#include "core/utils/BuildInfo.h"
#include "features/settings/account/AccountFeature.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

/// The text keys of the theme modes, in the order of their enumeration.
const QStringList themeKeys{"system_mode", "light_mode", "dark_mode"};

} // namespace

void SettingsListState::start()
{
    connect(&theme_, &ThemeModeNotifier::changed, this, &PageState::changed);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(deviceCount_.get(), &DeviceCount::changed, this, &PageState::changed);
    // A count that is still loading is left to finish; one already loaded is asked for again.
    if (!deviceCount_->isLoading())
        deviceCount_->refresh();
}

QString SettingsListState::devicesText() const
{
    return deviceCount_->isLoading() ? "..." : deviceCountText(deviceCount_->value());
}

QString SettingsListState::themeText() const
{
    // The mode's number is the index into themeKeys, so a mode added to the enumeration needs its
    // key at the same place.
    return localized(themeKeys[int(theme_.mode())]);
}

QString SettingsListState::versionLine() const
{
    return settings_.value().displayName() + " v" + buildInfo::version();
}

void SettingsListState::switchAccount()
{
    router().show(router().pageFor("/accounts/switch"));
}

Task<> SettingsListState::showLanguageSheet()
{
    QList<MobileAction> options;
    for (const auto language : appLanguages)
        options.append({languageCode(language), languageDisplayName(language)});
    const auto code =
        co_await choosePreference(localized("language"), options, languageCode(currentLanguage()));
    // Without a choice, both the running language and the stored one stay as they are.
    if (code.isEmpty())
        co_return;
    languageProvider().setLanguage(languageFromCode(code));
    accountPreferencesProvider().setString(accountLanguageKey, code);
}

Task<> SettingsListState::showThemeSheet()
{
    QList<MobileAction> options;
    for (const auto& key : themeKeys)
        options.append({key, localized(key)});
    const auto key =
        co_await choosePreference(localized("appearance"), options, themeKeys[int(theme_.mode())]);
    // The key's place gives the mode back: "dark_mode" is at 2 and becomes ThemeMode(2). An empty
    // key must not get here, as indexOf would give -1.
    if (!key.isEmpty())
        theme_.setThemeMode(ThemeMode(themeKeys.indexOf(key)));
}

Task<> SettingsListState::handleLogout()
{
    const Confirmation question{
        .title = localized("logout"),
        .message = pickText("确定要退出登录吗？退出后已记住的账号仍然保留。",
                            "確定要退出登入嗎？退出後已記住的帳號仍然保留。",
                            "Sign out? Saved accounts will be kept."),
        .confirmLabel = pickText("退出", "退出", "Sign out"),
        .destructive = true,
    };
    if (co_await confirmSetting(question))
        authServiceProvider().signOutDevice();
}

} // namespace jorvex
