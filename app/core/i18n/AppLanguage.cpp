/*
 * Picks one of three texts with the language's enum value as index, so the enum and the arrays
 * must keep the same order; codes, names and locales are such picks.
 */
#include "core/i18n/AppLanguage.h"

#include "core/i18n/TextFollowing.h"

#include <atomic>

namespace jorvex {
namespace {

std::atomic current = AppLanguage::zhCN;

} // namespace

QString languageCode(AppLanguage language)
{
    return pickText("zh_CN", "zh_TW", "en", language);
}

AppLanguage languageFromCode(const QString& code)
{
    // "en_US" matches no code exactly and so falls back to zhCN.
    const auto match = std::ranges::find(appLanguages, code, languageCode);
    return match == appLanguages.end() ? AppLanguage::zhCN : *match;
}

QString languageDisplayName(AppLanguage language)
{
    return pickText("简体中文", "繁體中文", "English", language);
}

QLocale languageLocale(AppLanguage language)
{
    return QLocale(pickText("zh_CN", "zh_TW", "en_US", language));
}

AppLanguage currentLanguage()
{
    return current;
}

void setCurrentLanguage(AppLanguage language)
{
    current = language;
}

QString pickText(const char* zhCN, const char* zhTW, const char* en, AppLanguage language)
{
    // Noting the literals lets inLanguage() find this text again after a language change; the
    // QString overload notes nothing.
    rememberPick(zhCN, zhTW, en);
    return QString::fromUtf8(std::array{zhCN, zhTW, en}[size_t(language)]);
}

QString pickText(const QString& zhCN, const QString& zhTW, const QString& en, AppLanguage language)
{
    return *std::array{&zhCN, &zhTW, &en}[size_t(language)];
}

} // namespace jorvex
