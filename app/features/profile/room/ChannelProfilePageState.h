#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "features/profile/room/JoinRequestsPageState.h"
#include "features/profile/room/RoomDetail.h"

namespace jorvex {

/// The address that sharing a channel copies: the site's short link to its public name, else its invitation
/// link; empty when it has neither.
QString channelShareLink(const QString& username, const QString& inviteLink, const QString& site);

/// "9999", then "12.3k" in English and "1.2万" in Chinese from 10,000 on.
QString subscriberCountText(qint64 count, AppLanguage language);

/// One channel's information page: its picture, name, subscribers, description and public ID, muting it,
/// searching it, what it has shared, sharing its link, and subscribing or leaving. It is the page at
/// "/channel/:channelId/profile" and in the home shell's channel panel.
class ChannelProfilePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "channelId,name,avatar,embedded")
    QML_ELEMENT
    Q_PROPERTY(QString channelId READ channelId CONSTANT)
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    /// The name that the opener gave, else "Channel".
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    /// The subscribers, "Loading..." or "Channel" when the detail failed.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString publicId READ publicId NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(int role READ role NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    /// The more menu has something for the viewer.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool showsJoinRequests READ showsJoinRequests NOTIFY changed)
    Q_PROPERTY(jorvex::JoinRequestCount* joinRequests READ joinRequests NOTIFY changed)

public:
    QString channelId() const { return argument("channelId"); }
    bool embedded() const { return argument<bool>("embedded"); }
    QString name() const { return roomFallbackName(argument("name"), ChatType::channel); }
    QString avatar() const { return argument("avatar"); }
    QString subtitle() const;
    QString description() const;
    QString publicId() const;
    bool known() const { return room_ && room_->chat().has_value(); }
    int role() const { return room_ ? int(room_->role()) : 0; }
    bool muted() const { return room_ && room_->isMuted(); }
    bool hasMore() const { return known() && role() >= int(ChatRole::member); }
    bool showsJoinRequests() const
    {
        return role() >= int(ChatRole::admin) && room_->chat() && room_->chat()->joinApproval;
    }
    JoinRequestCount* joinRequests() const { return requestCount_; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void searchMessages();
    Q_INVOKABLE void copyPublicId();
    Q_INVOKABLE void share();
    Q_INVOKABLE void subscribe() { subscribeTask(); }
    Q_INVOKABLE void leave() { leaveTask(); }
    Q_INVOKABLE void openSubscribers();
    Q_INVOKABLE void more() { moreTask(); }
    Q_INVOKABLE void report() { reportTask(); }
    Q_INVOKABLE void openJoinRequests() { openJoinRequestsTask(); }

    Task<> subscribeTask();
    Task<> leaveTask();
    Task<> moreTask();
    Task<> reportTask();
    Task<> deleteTask();
    Task<> openJoinRequestsTask();

protected:
    void start() override;

private:
    /// The opener's name, else "this channel".
    QString nameInQuestions() const;
    RoomDetail* room_ = nullptr;
    JoinRequestCount* requestCount_ = nullptr;
};

} // namespace jorvex
