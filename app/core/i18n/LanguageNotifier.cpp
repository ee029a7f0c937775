#include "core/i18n/LanguageNotifier.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace jorvex {
namespace {

constexpr auto preferenceKey = "app_language";

/// Texts of the toolkit's own file dialog that its catalogues lack.
class DialogTexts : public QTranslator {
public:
    explicit DialogTexts(AppLanguage language) : language_(language) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "FileDialog") != 0 && qstrcmp(context, "FolderDialog") != 0)
            return {};
        if (qstrcmp(source, "File name") == 0)
            return pickText("文件名", "檔案名稱", "File name", language_);
        if (qstrcmp(source, "Filter") == 0)
            return pickText("文件类型", "檔案類型", "Filter", language_);
        if (qstrcmp(source, "Size") == 0)
            return pickText("大小", "大小", "Size", language_);
        return {};
    }

private:
    AppLanguage language_;
};

/// The toolkit's own texts, such as those of its file dialog, in the language; its own English otherwise.
void loadToolkitTexts(AppLanguage language)
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    for (const auto& translator : installed)
        QCoreApplication::removeTranslator(translator.get());
    installed.clear();
    if (language == AppLanguage::en || !QCoreApplication::instance())
        return;
    auto catalogue = std::make_unique<QTranslator>();
    if (catalogue->load(languageLocale(language), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed.push_back(std::move(catalogue));
    // The last installed is asked first.
    installed.push_back(std::make_unique<DialogTexts>(language));
    for (const auto& translator : installed)
        QCoreApplication::installTranslator(translator.get());
}

/// The application's locale is the language's, for the toolkit's own texts and for formatting.
void adopt(AppLanguage language)
{
    setCurrentLanguage(language);
    QLocale::setDefault(languageLocale(language));
    loadToolkitTexts(language);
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
