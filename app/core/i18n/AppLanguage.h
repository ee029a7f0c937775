#pragma once

#include <QLocale>

#include <array>

namespace jorvex {

enum class AppLanguage { zhCN, zhTW, en };

inline constexpr std::array appLanguages{AppLanguage::zhCN, AppLanguage::zhTW, AppLanguage::en};

/// "zh_CN", "zh_TW" or "en".
QString languageCode(AppLanguage language);
/// Anything but an exact code is Simplified Chinese.
AppLanguage languageFromCode(const QString& code);
/// The language's name in its own script.
QString languageDisplayName(AppLanguage language);
QLocale languageLocale(AppLanguage language);

/// The interface language, which LanguageNotifier keeps.
AppLanguage currentLanguage();
void setCurrentLanguage(AppLanguage language);

/// One of three inline texts: Simplified Chinese, Traditional Chinese, English.
QString pickText(const char* zhCN, const char* zhTW, const char* en,
                 AppLanguage language = currentLanguage());
QString pickText(const QString& zhCN, const QString& zhTW, const QString& en,
                 AppLanguage language = currentLanguage());

} // namespace jorvex
