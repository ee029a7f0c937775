#pragma once

#include "core/network/ApiClient.h"
#include "core/services/socket/RefreshTriggers.h"
#include "domain/chat/summaries/Bulletin.h"

namespace jorvex {

/// The signed-in user's bulletins. A request that fails, or whose answer cannot be read, changes nothing.
class BulletinController : public QObject {
    Q_OBJECT

public:
    explicit BulletinController(ApiClient& api) : api_(api) {}

    /// Loads the first page, and keeps it current from now on.
    void follow(WebSocketService& socket, AppLifecycle& lifecycle);

    const BulletinInbox& inbox() const { return inbox_; }

    /// Whether a page was applied. Older pages stay if the new first page reaches into them.
    Task<bool> refresh();
    /// Appends the next older page; false only when asking for it failed.
    Task<bool> older();
    Task<bool> read(qint64 id);

signals:
    void changed();

private:
    Task<bool> loadFirstPage(RequestOptions options);
    void publish(const BulletinInbox& inbox);

    ApiClient& api_;
    BulletinInbox inbox_;
    Generation firstPages_;
    RefreshTriggers triggers_{[this] { refresh(); }};
};

extern const Provider<BulletinController> bulletinProvider;

} // namespace jorvex
