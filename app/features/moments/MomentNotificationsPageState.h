#pragma once

#include "core/router/PageState.h"
#include "core/services/socket/RefreshTriggers.h"
#include "domain/moments/MomentNotifier.h"

namespace jorvex {

/// The user's own corner of the timeline: their posts, the posts they liked, and the likes and comments they
/// received. Showing the received ones marks them read on this device; "clear all" hides them here only.
class MomentNotificationsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "initialTab,embedded")
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* mine READ mine CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* liked READ liked CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* received READ received CONSTANT)

public:
    enum Tab { myMoments, myLikes, receivedTab };

    explicit MomentNotificationsPageState(QObject* parent = nullptr);

    int tab() const { return tab_; }
    void setTab(int tab);
    ListModelBase* mine() { return &mine_; }
    ListModelBase* liked() { return &liked_; }
    ListModelBase* received() { return &received_; }

    Q_INVOKABLE void reload() { load(); }
    /// The post, fetched again and opened only when it is still there for the user.
    Q_INVOKABLE void open(const QString& momentId, bool focusComment) { openPost(momentId, focusComment); }
    Q_INVOKABLE void showActions(const QString& momentId) { act(momentId); }
    Q_INVOKABLE void clearAll() { clear(); }
    Q_INVOKABLE void leave();

protected:
    void start() override;

private:
    Task<> load();
    Task<> openPost(QString momentId, bool focusComment);
    Task<> act(QString momentId);
    Task<> clear();
    void markReadIfShown();

    MomentNotifier& notifier_;
    ListModel<Moment> mine_{&Moment::id, this};
    ListModel<Moment> liked_{&Moment::id, this};
    ListModel<MomentNotice> received_{&MomentNotice::key, this};
    Generation loads_;
    int tab_ = receivedTab;
    bool embedded_ = false;
    bool opening_ = false;
    QString ownId_;
    RefreshTriggers catchUps_{[this] { load(); }};
};

} // namespace jorvex
