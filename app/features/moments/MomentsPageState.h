#pragma once

#include "core/router/DesktopSelection.h"
#include "core/router/PageState.h"
#include "core/services/socket/RefreshTriggers.h"
#include "domain/moments/MomentNotifier.h"
#include "features/moments/WaterfallTiles.h"

namespace jorvex {

/// The timeline: the account's feed page by page, its paging and refresh, likes, and the ways out of it to
/// an author, a post and the composer.
class MomentsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "embedded")
    Q_PROPERTY(jorvex::ListModelBase* moments READ moments CONSTANT)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool allLoaded READ allLoaded NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
    /// Received likes and comments not yet seen on this device.
    Q_PROPERTY(int noticeCount MEMBER noticeCount_ NOTIFY changed)
    Q_PROPERTY(QString ownId READ ownId CONSTANT)
    /// The signed-in user under the cover of the page on its own; empty when nobody is.
    Q_PROPERTY(QString ownName MEMBER ownName_ CONSTANT)
    Q_PROPERTY(QString ownAvatar MEMBER ownAvatar_ CONSTANT)
    /// The waterfall's tiles near the view (`showTiles`), each with its post and its place under the top of
    /// the columns, and the height of the tallest column.
    Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(qreal columnsHeight READ columnsHeight NOTIFY columnsChanged)

public:
    explicit MomentsPageState(QObject* parent = nullptr);

    ListModelBase* moments() { return &notifier_.moments(); }
    bool loadingMore() const { return notifier_.isLoadingMore(); }
    bool allLoaded() const { return !notifier_.hasMore() && notifier_.moments().count() > 0; }
    bool refreshing() const { return notifier_.isLoading(); }
    int unreadCount() const { return notifier_.inbox().unreadCount(); }
    QString ownId() const { return ownId_; }
    QAbstractItemModel* tiles() { return &tiles_; }
    qreal columnsHeight() const { return columns_.height(); }

    /// Lays the feed out as a waterfall for a feed of this width.
    Q_INVOKABLE void arrange(qreal feedWidth) { columns_.setWidth(feedWidth); }
    /// Makes the tiles that meet this stretch of the columns, counted from their top, and those near it.
    Q_INVOKABLE void showTiles(qreal top, qreal height) { tiles_.show(top, height); }

    /// The posts and every cover that is shown.
    Q_INVOKABLE void refresh();
    /// Asks for the next page once the list is within this distance of its end.
    Q_INVOKABLE void nearEnd() { notifier_.loadMore(); }
    Q_INVOKABLE void like(const QString& momentId) { notifier_.toggleLike(momentId); }
    Q_INVOKABLE void openAuthor(const QString& momentId);
    Q_INVOKABLE void openMoment(const QString& momentId, bool focusComment);
    /// The composer, unless the server has closed posting.
    Q_INVOKABLE void openComposer(qreal windowWidth = 0) { compose(windowWidth); }
    Q_INVOKABLE void openNotifications();
    /// The post's actions in a sheet, which asks before it hides anything.
    Q_INVOKABLE void openOptions(const QString& momentId) { runActions(momentId, {}, {}); }
    /// The post's actions in a menu at the pointer.
    Q_INVOKABLE void openMenuAt(const QString& momentId, QPointF pointer, QSizeF window)
    {
        runActions(momentId, pointer, window);
    }
    /// The cover's menu at that point of the window: search, or the notifications with their count.
    Q_INVOKABLE void openCoverMenu(QPointF position) { coverMenu(position); }
    /// One's own posts; the count of what is new is taken again on the way back.
    Q_INVOKABLE void openMine() { visitNotices("/moments/notifications?tab=0"); }
    Q_INVOKABLE void openSearch() { openPanel(DesktopPanelType::momentSearch, "search", "/moments/search"); }

signals:
    void columnsChanged();

protected:
    void start() override;

private:
    Task<> compose(qreal windowWidth);
    Task<> countNotices();
    Task<> coverMenu(QPointF position);
    /// The notifications page on its own; on the way back the count is taken again.
    Task<> visitNotices(QString address);
    /// The shell's notifications panel has closed or shows something else.
    void noticePanelLeft();
    /// Without a window size, the sheet.
    Task<> runActions(QString momentId, QPointF pointer, QSizeF window);
    /// In the shell's right-hand panel when the feed is the shell's, else as a page of its own.
    void openPanel(DesktopPanelType type, const QString& key, const QString& address);

    MomentNotifier& notifier_;
    QString ownId_;
    QString ownName_;
    QString ownAvatar_;
    bool embedded_ = false;
    int noticeCount_ = 0;
    int liveCount_ = 0;
    bool noticePanelOpen_ = false;
    Generation counts_;
    WaterfallColumns columns_;
    WaterfallTiles tiles_;
    RefreshTriggers catchUps_{[this] { countNotices(); }};
};

} // namespace jorvex
