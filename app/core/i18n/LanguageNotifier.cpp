#include "core/i18n/LanguageNotifier.h"

namespace jorvex {
namespace {

constexpr auto preferenceKey = "app_language";

} // namespace

const Provider<LanguageNotifier> languageProvider{
    Lifetime::process, [] { return std::make_unique<LanguageNotifier>(preferencesProvider()); }};

LanguageNotifier::LanguageNotifier(Preferences& preferences) : preferences_(preferences)
{
    setCurrentLanguage(languageFromCode(preferences_.string(preferenceKey).value_or(QString())));
}

void LanguageNotifier::setLanguage(AppLanguage language)
{
    preferences_.setString(preferenceKey, languageCode(language));
    if (language == currentLanguage())
        return;
    setCurrentLanguage(language);
    emit changed();
}

} // namespace jorvex
