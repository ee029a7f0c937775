#pragma once

#include "core/i18n/AppLanguage.h"

namespace jorvex {

/// Looks up the keyed texts of the built-in table in one language.
class AppLocalizations {
public:
    explicit AppLocalizations(AppLanguage language = currentLanguage()) : language_(language) {}

    /// A key that is not in the table shows as itself. "{id}" is filled with the name of the public id;
    /// any other placeholder is the caller's to replace.
    QString get(const QString& key) const;
    QString publicIdWithValue(const QString& value) const;

private:
    AppLanguage language_;
};

/// The table's text for a key in the interface language.
QString localized(const QString& key);

} // namespace jorvex
