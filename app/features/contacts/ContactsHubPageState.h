#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "core/state/ListModel.h"
#include "domain/contacts/book/FriendRequests.h"

namespace jorvex {

/// One friend request as a row shows it.
struct FriendRequestRow {
    Q_GADGET
    QML_VALUE_TYPE(friendRequestRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString colorSeed MEMBER colorSeed CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(bool decidable MEMBER decidable CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy CONSTANT)

public:
    QString key;
    qint64 id = 0;
    QString name;
    QString avatar;
    QString colorSeed;
    QString message;
    /// A pending request to the user, who may accept or reject it.
    bool decidable = false;
    QString statusText;
    bool busy = false;

    bool operator==(const FriendRequestRow&) const = default;
};

/// The requests of one direction in server order; one without "incoming" is in neither. An unknown status
/// reads as waiting, and offers no decision.
QList<FriendRequestRow> friendRequestRows(const QList<QJsonObject>& requests, bool incoming,
                                          const QSet<qint64>& busyIds);

struct HubGroupRow {
    Q_GADGET
    QML_VALUE_TYPE(hubGroupRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(int memberCount MEMBER memberCount CONSTANT)

public:
    QString id;
    QString name;
    QString avatar;
    int memberCount = 0;

    bool operator==(const HubGroupRow&) const = default;
};

/// "New friends" (kind "friendRequests": received and sent requests, with the add-friend row) or "Group
/// chats" (kind "groups": the inbox's groups with a filter). Embedded, it lives in the shell's panel.
class ContactsHubPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "kind,embedded")
    QML_ELEMENT
    Q_PROPERTY(bool groups READ groups CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int tab MEMBER tab_ NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* requests READ requests CONSTANT)
    Q_PROPERTY(jorvex::ListModelBase* groupRows READ groupRows CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString groupCountText READ groupCountText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    bool groups() const { return argument("kind") == "groups"; }
    QString title() const;
    ListModelBase* requests() { return &requests_; }
    ListModelBase* groupRows() { return &groups_; }
    QString emptyText() const;
    QString groupCountText() const;
    bool loading() const { return !requests_loaded_ && !failed_; }
    bool failed() const { return failed_ && !requests_loaded_; }

    Q_INVOKABLE void setTab(int tab);
    Q_INVOKABLE void filterGroups(const QString& text);
    Q_INVOKABLE void decide(qint64 id, bool accept) { runDecision(id, accept); }
    Q_INVOKABLE void reload() { requests_source_.refresh(); }
    Q_INVOKABLE void back();
    Q_INVOKABLE void addFriend();
    Q_INVOKABLE void openGroup(const QString& chatId);

private:
    void start() override;
    void listRequests();
    void listGroups();
    bool embedded() const { return argument<bool>("embedded"); }
    Task<> runDecision(qint64 id, bool accept);

    FriendRequests& requests_source_ = friendRequestsProvider();
    AuthService& auth_ = authServiceProvider();
    DesktopSelection& selection_ = desktopSelectionProvider();
    int tab_ = 0;
    QString groupQuery_;
    QSet<qint64> busyIds_;
    bool requests_loaded_ = false;
    bool failed_ = false;
    ListModel<FriendRequestRow> requests_{&FriendRequestRow::key, this};
    ListModel<HubGroupRow> groups_{&HubGroupRow::id, this};
};

} // namespace jorvex
