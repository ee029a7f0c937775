#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiClient.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/moments/MomentNotifier.h"
#include "features/moments/search/MomentSearch.h"

#include <QSet>

namespace jorvex {

/// Finds posts by a word or a topic while the user types, a moment after the last key or at once on Enter.
/// Only the newest search, and only while the query is unchanged, reaches the list; the results are the
/// page's own copy, liked in place.
class MomentSearchPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "embedded")
    Q_PROPERTY(jorvex::ListModelBase* results READ results CONSTANT)
    /// Results, or their absence, in place of the suggestions.
    Q_PROPERTY(bool searched MEMBER searched_ NOTIFY changed)
    Q_PROPERTY(QStringList trending READ trending NOTIFY changed)

public:
    static constexpr auto pause = std::chrono::milliseconds(500);

    ListModelBase* results() { return &results_; }
    QStringList trending() const { return trendingMomentSearches(); }

    /// Every edit of the field: back to the suggestions when it is blank, else a search after the pause.
    Q_INVOKABLE void changeQuery(const QString& text);
    Q_INVOKABLE void search(const QString& text) { runSearch(text); }
    Q_INVOKABLE void like(const QString& momentId) { toggleLike(momentId); }
    Q_INVOKABLE void open(const QString& momentId, bool focusComment);
    Q_INVOKABLE void openAuthor(const QString& momentId);
    /// Empties the shell's panel, or leaves the page.
    Q_INVOKABLE void leave();

private:
    void start() override;
    Task<> searchAfterPause(Generation::Ticket ticket, QString text);
    Task<> runSearch(QString text);
    Task<> toggleLike(QString momentId);
    std::optional<Moment> find(const QString& momentId) const;

    ApiClient& api_ = apiClientProvider();
    MomentNotifier& notifier_ = momentProvider();
    ListModel<Moment> results_{&Moment::id, this};
    Generation generation_;
    QSet<QString> pendingLikes_;
    bool searched_ = false;
    bool embedded_ = false;
};

} // namespace jorvex
