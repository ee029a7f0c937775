#include "core/i18n/TextFollowing.h"

#include "core/i18n/TextTable.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace jorvex {
namespace {

using Forms = std::array<const char*, 3>;

/// Every text of the table and of the picks made so far, by its form in each language. Where two share a
/// form, the first one known keeps it: the table's before any pick.
class KnownTexts {
public:
    KnownTexts()
    {
        for (const auto& entry : textTable())
            add({entry.zhCN, entry.zhTW, entry.en});
    }

    void remember(const Forms& forms)
    {
        const std::scoped_lock lock(mutex_);
        // Picks are literals, so a pick seen once is known by where its English form lies.
        if (!picks_.contains(forms[2]))
            picks_.insert(forms[2]), add(forms);
    }

    std::optional<Forms> find(const QString& text, AppLanguage madeIn)
    {
        const std::scoped_lock lock(mutex_);
        const auto& byForm = byLanguage_[size_t(madeIn)];
        const auto found = byForm.find(text);
        return found == byForm.end() ? std::nullopt : std::optional(*found);
    }

private:
    void add(const Forms& forms)
    {
        for (size_t language = 0; language < forms.size(); ++language) {
            const auto form = QString::fromUtf8(forms[language]);
            if (!form.isEmpty() && !byLanguage_[language].contains(form))
                byLanguage_[language].insert(form, forms);
        }
    }

    std::mutex mutex_;
    std::array<QHash<QString, Forms>, 3> byLanguage_;
    QSet<const char*> picks_;
};

KnownTexts& knownTexts()
{
    static KnownTexts texts;
    return texts;
}

} // namespace

void rememberPick(const char* zhCN, const char* zhTW, const char* en)
{
    knownTexts().remember({zhCN, zhTW, en});
}

QString inLanguage(const QString& text, AppLanguage madeIn, AppLanguage language)
{
    if (madeIn == language || text.isEmpty())
        return text;
    const auto forms = knownTexts().find(text, madeIn);
    return forms ? QString::fromUtf8((*forms)[size_t(language)]) : text;
}

QVariant textsInLanguage(const QVariant& value, AppLanguage madeIn, AppLanguage language)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return inLanguage(value.toString(), madeIn, language);
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return value;
    auto rows = value.toList();
    for (auto& row : rows) {
        if (row.metaType() != QMetaType::fromType<QVariantMap>())
            continue;
        auto fields = row.toMap();
        for (const auto* name : {"label", "title"}) {
            if (fields.contains(name))
                fields[name] = inLanguage(fields[name].toString(), madeIn, language);
        }
        row = fields;
    }
    return rows;
}

} // namespace jorvex
