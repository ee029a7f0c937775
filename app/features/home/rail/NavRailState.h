/*
 * Exposes the navigation rail's state to QML as read-only properties, which getters compute from
 * shared services at the time of reading. The properties notify through the inherited changed
 * signal, so a getter that draws on another service stays fresh only if start() forwards that
 * service's signal too. The way back is choose(), which hands a destination to the selection;
 * current then follows from the selection's own change.
 */
#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "domain/chat/summaries/InboxUnread.h"
#include "domain/contacts/book/FriendRequests.h"

namespace jorvex {

/// What the navigation rail shows: the user, the destinations with their badges, and the connection.
class NavRailState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Destination current READ current NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userAvatar READ userAvatar NOTIFY changed)
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(bool showsPortal READ showsPortal NOTIFY changed)
    Q_PROPERTY(bool showsDiscover READ showsDiscover NOTIFY changed)
    Q_PROPERTY(bool showsMoments READ showsMoments NOTIFY changed)
    Q_PROPERTY(QString portalTitle READ portalTitle NOTIFY changed)
    Q_PROPERTY(QString portalIcon READ portalIcon NOTIFY changed)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY changed)
    Q_PROPERTY(QColor connectionColor READ connectionColor NOTIFY changed)
    Q_PROPERTY(QString connectionTip READ connectionTip NOTIFY changed)

public:
    /// DesktopDestination, as views can name it.
    enum Destination { Messages, Contacts, Portal, Discover, Moments, Me };
    // Puts the names into the meta-object, so QML can write NavRailState.Me instead of a number.
    Q_ENUM(Destination)

    Destination current() const { return Destination(selection_.destination()); }
    QString userName() const;
    QString userAvatar() const { return auth_.user() ? auth_.user()->avatar : QString(); }
    QString userId() const { return auth_.userId(); }
    // Portal, Discover and Moments depend on the system settings; the other destinations are
    // always shown and need no such property.
    bool showsPortal() const { return shows(DesktopDestination::portal); }
    bool showsDiscover() const { return shows(DesktopDestination::discover); }
    bool showsMoments() const { return shows(DesktopDestination::moments); }
    QString portalTitle() const;
    QString portalIcon() const { return settings_.value().portalIconUrl(); }
    int unreadCount() const { return unread_.total(); }
    int requestCount() const { return friendRequests_.pendingCount(); }
    QColor connectionColor() const;
    QString connectionTip() const;

    // The parameter type is fully qualified because the meta-object system records it as written
    // and looks it up by that name.
    Q_INVOKABLE void choose(jorvex::NavRailState::Destination destination);

private:
    void start() override;
    bool shows(DesktopDestination destination) const;

    // These references are bound at construction, so the objects behind them have to outlive this
    // state.
    DesktopSelection& selection_ = desktopSelectionProvider();
    AuthService& auth_ = authServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    WebSocketService& socket_ = webSocketServiceProvider();
    InboxUnread& unread_ = inboxUnreadProvider();
    FriendRequests& friendRequests_ = friendRequestsProvider();
};

} // namespace jorvex
