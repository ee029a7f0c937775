#pragma once

#include "core/router/PageState.h"
#include "core/services/moments/MomentService.h"
#include "core/services/socket/RefreshTriggers.h"
#include "core/state/ListModel.h"
#include "domain/moments/MomentNotifier.h"

namespace jorvex {

/// The signed-in user's own posts, in the server's order, each of which opens its detail or is deleted.
class MyMomentsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* moments READ moments CONSTANT)

public:
    ListModelBase* moments() { return &rows_; }

    Q_INVOKABLE void reload() { load(false); }
    Q_INVOKABLE void open(const QString& momentId) { runOpen(momentId); }
    Q_INVOKABLE void remove(const QString& momentId) { runRemove(momentId); }
    Q_INVOKABLE void like(const QString& momentId) { runLike(momentId); }

private:
    void start() override;
    /// A quiet load keeps the list on view.
    Task<> load(bool quiet);
    Task<> runOpen(QString momentId);
    Task<> runRemove(QString momentId);
    Task<> runLike(QString momentId);

    MomentService& service_ = momentServiceProvider();
    MomentNotifier& notifier_ = momentProvider();
    Generation loads_;
    ListModel<Moment> rows_{&Moment::id, this};
    RefreshTriggers catchUps_{[this] { load(true); }};
};

} // namespace jorvex
