/*
 * Hands QML the current language as a number and looks texts up by key in whichever language the
 * caller passes, relaying the notifier's change as its own signal.
 */
#include "core/i18n/TextSource.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"

namespace jorvex {

TextSource::TextSource(QObject* parent) : QObject(parent)
{
    connect(&languageProvider(), &LanguageNotifier::changed, this, &TextSource::languageChanged);
}

int TextSource::language() const
{
    return int(currentLanguage());
}

QString TextSource::lookUp(const QString& key, int language) const
{
    return AppLocalizations(AppLanguage(language)).get(key);
}

} // namespace jorvex
