/*
 * Indexes the text table by key on first use and picks the entry's text for the language the
 * object was made with.
 */
#include "core/i18n/AppLocalizations.h"

#include "core/i18n/TextTable.h"

#include <QHash>

namespace jorvex {

QString AppLocalizations::get(const QString& key) const
{
    static const auto index = [] {
        QHash<QString, const TextEntry*> byKey;
        for (const auto& entry : textTable())
            byKey.insert(entry.key, &entry);
        return byKey;
    }();

    const auto* entry = index.value(key);
    if (!entry)
        return key;
    auto text = pickText(entry->zhCN, entry->zhTW, entry->en, language_);
    // The nested get() also takes a key starting with public_id_, so the label's own text must not
    // contain {id}, or the call would never end.
    if (key.startsWith("public_id_") && text.contains("{id}"))
        text.replace("{id}", get("public_id_label"));
    return text;
}

QString AppLocalizations::publicIdWithValue(const QString& value) const
{
    return get("public_id_label") + get("label_separator") + value;
}

QString localized(const QString& key)
{
    return AppLocalizations().get(key);
}

} // namespace jorvex
