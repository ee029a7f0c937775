/*
 * Builds the help list afresh on each read from the built-in questions, the current language, the
 * product name and the query. A new query or a change of the system settings emits `changed`,
 * which makes the bound view read the list again.
 */
#include "features/settings/preferences/HelpCenterPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "features/settings/preferences/HelpCenter.h"

namespace jorvex {

void HelpCenterPageState::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
}

void HelpCenterPageState::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    emit changed();
}

QVariantList HelpCenterPageState::categories() const
{
    const auto name = settings_.isLoaded() ? settings_.value().displayName() : defaultAppDisplayName();
    QVariantList list;
    for (const auto& category : filterFaq(faqCategories(currentLanguage(), name), query_)) {
        QVariantList items;
        for (const auto& item : category.items)
            items.append(QVariantMap{{"question", item.question}, {"answer", item.answer}});
        // Counted after filtering: a category of five questions with two matches says "2
        // questions".
        const auto count = QString::number(category.items.size());
        list.append(
            QVariantMap{{"title", category.title},
                        {"icon", category.icon},
                        {"color", category.color},
                        {"countText", pickText(count + " 个问题", count + " 個問題", count + " questions")},
                        {"items", items}});
    }
    return list;
}

// The strings are taken by value because the coroutine is still running after its caller's
// references may have gone. A page closed without a verdict matches nothing and gets no thanks.
Task<> HelpCenterPageState::showAnswer(QString question, QString answer)
{
    const auto verdict = co_await router().show(
        Page{"Jorvex.Preferences/HelpArticlePage", {{"question", question}, {"answer", answer}}});
    if (verdict.toString() == "helpful")
        AppSnackBar::plain(localized("thank_you_feedback"));
}

} // namespace jorvex
