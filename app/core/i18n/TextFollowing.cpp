#include "core/i18n/TextFollowing.h"

#include "core/i18n/TextTable.h"

#include <QHash>
#include <QSet>

#include <mutex>
#include <vector>

namespace jorvex {
namespace {

using Forms = std::array<QString, 3>;

Forms forms(const char* zhCN, const char* zhTW, const char* en)
{
    return {QString::fromUtf8(zhCN), QString::fromUtf8(zhTW), QString::fromUtf8(en)};
}

/// Every text of the table and of the picks made so far, by its form in each language. Where two share a
/// form, the first one known keeps it: the table's before any pick. The forms are only looked up when the
/// language changes, so the lookup is made then; until that a pick is only noted.
class KnownTexts {
public:
    void remember(const char* zhCN, const char* zhTW, const char* en)
    {
        const std::scoped_lock lock(mutex_);
        // A pick is known by where its English form lies: picks are literals, and one that is not is copied
        // all the same, or at worst not remembered.
        if (!picks_.contains(en)) {
            picks_.insert(en);
            if (tableAdded_)
                add(forms(zhCN, zhTW, en));
            else
                waiting_.push_back({zhCN, zhTW, en});
        }
    }

    std::optional<Forms> find(const QString& text, AppLanguage madeIn)
    {
        const std::scoped_lock lock(mutex_);
        if (!std::exchange(tableAdded_, true)) {
            for (const auto& entry : textTable())
                add(forms(entry.zhCN, entry.zhTW, entry.en));
            for (const auto& [zhCN, zhTW, en] : std::exchange(waiting_, {}))
                add(forms(zhCN, zhTW, en));
        }
        const auto& byForm = byLanguage_[size_t(madeIn)];
        const auto found = byForm.find(text);
        return found == byForm.end() ? std::nullopt : std::optional(*found);
    }

private:
    void add(const Forms& texts)
    {
        for (size_t language = 0; language < texts.size(); ++language) {
            const auto& form = texts[language];
            if (!form.isEmpty() && !byLanguage_[language].contains(form))
                byLanguage_[language].insert(form, texts);
        }
    }

    std::mutex mutex_;
    bool tableAdded_ = false;
    std::vector<std::array<const char*, 3>> waiting_;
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
    knownTexts().remember(zhCN, zhTW, en);
}

QString inLanguage(const QString& text, AppLanguage madeIn, AppLanguage language)
{
    if (madeIn == language || text.isEmpty())
        return text;
    const auto known = knownTexts().find(text, madeIn);
    return known ? (*known)[size_t(language)] : text;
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
