#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/utils/Preferences.h"

namespace jorvex {

/// The user's choice of interface language, which survives restarts.
class LanguageNotifier : public QObject {
    Q_OBJECT

public:
    explicit LanguageNotifier(Preferences& preferences);

    AppLanguage language() const { return currentLanguage(); }
    void setLanguage(AppLanguage language);

signals:
    void changed();

private:
    Preferences& preferences_;
};

extern const Provider<LanguageNotifier> languageProvider;

} // namespace jorvex
