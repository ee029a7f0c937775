#pragma once

#include "core/router/PageState.h"
#include "core/services/moments/MomentService.h"
#include "core/state/ListModel.h"

namespace jorvex {

/// A friend's posts that the user may see under the friend's cover, a page more on request; a post on two
/// pages shows once, and a page that failed is asked for again without losing the pages before it.
class FriendMomentsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "userId,name")
    Q_PROPERTY(jorvex::ListModelBase* moments READ moments CONSTANT)
    Q_PROPERTY(bool hasMore MEMBER hasMore_ NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString userId MEMBER userId_ NOTIFY changed)

public:
    explicit FriendMomentsPageState(QObject* parent = nullptr) : PageState(parent) {}

    ListModelBase* moments() { return &moments_; }
    QString title() const;

    /// The first page and the cover again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void more() { load(page_ + 1); }
    /// The page that failed, again.
    Q_INVOKABLE void retry() { load(page_ + 1 == failedPage_ ? failedPage_ : 1); }
    Q_INVOKABLE void open(const QString& momentId) { openPost(momentId); }
    /// The first picture of the post, or of its video; empty for words only.
    Q_INVOKABLE QString coverOf(const QString& momentId) const;

protected:
    void start() override;

private:
    Task<> load(qint64 number);
    Task<> openPost(QString momentId);

    ListModel<Moment> moments_{&Moment::id, this};
    Generation loads_;
    QString userId_;
    QString name_;
    qint64 page_ = 0;
    qint64 failedPage_ = 0;
    bool hasMore_ = false;
};

} // namespace jorvex
