#include "core/i18n/LanguageNotifier.h"

namespace jorvex {
namespace {

constexpr auto preferenceKey = "app_language";

/// The application's locale is the language's, for the toolkit's own texts and for formatting.
void adopt(AppLanguage language)
{
    setCurrentLanguage(language);
    QLocale::setDefault(languageLocale(language));
}

} // namespace

const Provider<LanguageNotifier> languageProvider{
    Lifetime::process, [] { return std::make_unique<LanguageNotifier>(preferencesProvider()); }};

LanguageNotifier::LanguageNotifier(Preferences& preferences) : preferences_(preferences)
{
    adopt(languageFromCode(preferences_.string(preferenceKey).value_or(QString())));
}

void LanguageNotifier::setLanguage(AppLanguage language)
{
    preferences_.setString(preferenceKey, languageCode(language));
    if (language == currentLanguage())
        return;
    adopt(language);
    emit changed();
}

} // namespace jorvex
