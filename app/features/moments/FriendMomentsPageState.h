#pragma once

#include "core/router/PageState.h"
#include "core/services/moments/MomentService.h"
#include "core/state/ListModel.h"

namespace jorvex {

/// A friend's posts that the user may see, a page more on request; a post on two pages shows once.
class FriendMomentsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "userId,name")
    Q_PROPERTY(jorvex::ListModelBase* moments READ moments CONSTANT)
    Q_PROPERTY(bool hasMore MEMBER hasMore_ NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    explicit FriendMomentsPageState(QObject* parent = nullptr) : PageState(parent) {}

    ListModelBase* moments() { return &moments_; }
    QString title() const;

    Q_INVOKABLE void refresh() { load(1); }
    Q_INVOKABLE void more() { load(page_ + 1); }
    Q_INVOKABLE void open(const QString& momentId);

protected:
    void start() override;

private:
    Task<> load(qint64 number);

    ListModel<Moment> moments_{&Moment::id, this};
    Generation loads_;
    QString userId_;
    QString name_;
    qint64 page_ = 0;
    bool hasMore_ = false;
};

} // namespace jorvex
