#pragma once

#include "core/async/RefreshLoop.h"
#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/people/BlockList.h"

namespace jorvex {

struct BlockedUserRow {
    Q_GADGET
    QML_VALUE_TYPE(blockedUserRow)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString colorSeed MEMBER colorSeed CONSTANT)

public:
    QString userId;
    QString displayName;
    QString username;
    QString avatar;
    /// The entry's own id, which gives the fallback avatar its colour.
    QString colorSeed;

    bool operator==(const BlockedUserRow&) const = default;
};

/// The users whom the signed-in user blocks, each with a way back. The page shows the block list that the
/// rest of the app shares: it asks the server for it every time the page opens, and follows what is blocked
/// and unblocked elsewhere, on this device or another, while it is open.
class BlockedUsersPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* users READ users CONSTANT)

public:
    ListModelBase* users() { return &rows_; }

    Q_INVOKABLE void reload() { load(); }
    /// Asks first, naming the user as the row does.
    Q_INVOKABLE void unblock(const QString& userId, const QString& name) { runUnblock(userId, name); }

private:
    void start() override;
    /// Shows the spinner until the list has come.
    Task<> load();
    /// One request for the list; a failure shows only while no list is on view.
    Task<> fetch();
    void follow(const QString& userId, bool blocked);
    void show();
    Task<> runUnblock(QString userId, QString name);

    BlockList& blocks_ = blockListProvider();
    ListModel<BlockedUserRow> rows_{&BlockedUserRow::userId, this};
    RefreshLoop fetches_{[this] { return fetch(); }};
};

} // namespace jorvex
