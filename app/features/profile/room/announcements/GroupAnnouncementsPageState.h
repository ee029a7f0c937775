#pragma once

#include "core/async/Clock.h"
#include "core/router/PageState.h"
#include "features/profile/room/RoomDetail.h"
#include "features/profile/room/announcements/AnnouncementFeed.h"

namespace jorvex {

/// A group's announcements: its members read them, its owner and admins post, edit and delete them. The
/// list follows the server's announcement events while it is open. Argument: "chatId".
class GroupAnnouncementsPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* announcements READ announcements NOTIFY changed)
    /// The end row: a next page to load, or to retry once it failed.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool pageFailed READ pageFailed NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)

public:
    /// Events of a burst cost one reload, this long after the last of them.
    static constexpr Duration refreshDelay = 500ms;

    explicit GroupAnnouncementsPageState(QObject* parent = nullptr);

    ListModelBase* announcements() const { return feed_ ? &feed_->rows() : nullptr; }
    bool hasMore() const { return feed_ && feed_->hasMore(); }
    bool pageFailed() const { return feed_ && feed_->pageFailed(); }
    bool canManage() const { return room_ && room_->role() >= ChatRole::admin; }

    Q_INVOKABLE void refresh() { feed_->refresh(); }
    Q_INVOKABLE void loadMore() { feed_->loadMore(); }
    Q_INVOKABLE void retry() { feed_->retry(); }
    Q_INVOKABLE void post() { writeTask({}); }
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    /// The card's menu, under its button (window coordinates): edit or delete.
    Q_INVOKABLE void openMenu(const QString& id, QPointF corner) { menuTask(id, corner); }
    /// The whole of a long announcement, as selectable text.
    Q_INVOKABLE void showAll(const QString& id);

    /// A new announcement without `existing`.
    Task<> writeTask(std::optional<AnnouncementRow> existing);
    Task<> removeTask(AnnouncementRow row);
    Task<> menuTask(QString id, QPointF corner);
    AnnouncementFeed* feed() const { return feed_; }

private:
    void start() override;
    void follow(const Json& frame);

    RoomDetail* room_ = nullptr;
    AnnouncementFeed* feed_ = nullptr;
    Timer refreshTimer_;
};

} // namespace jorvex
