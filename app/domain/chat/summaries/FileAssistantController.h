#pragma once

#include "core/async/RefreshLoop.h"
#include "core/network/ApiClient.h"
#include "core/services/socket/RefreshTriggers.h"
#include "core/state/Family.h"
#include "domain/chat/summaries/FileAssistantState.h"

namespace jorvex {

/// Keeps the summary of the file assistant or of the self chat current, one request at a time.
class FileAssistantController : public QObject {
    Q_OBJECT

public:
    FileAssistantController(ApiClient& api, ApiPath base) : api_(api), base_(std::move(base)) {}
    ~FileAssistantController() override { cancel_.cancel(); }

    /// Loads the summary, and keeps it current from now on.
    void follow(WebSocketService& socket, AppLifecycle& lifecycle);

    const FileAssistantState& state() const { return state_; }

    Task<> refresh() { return loop_.request(); }
    /// Marks the items up to this one as read. After a passing failure the next refresh tries again.
    Task<> markRead(qint64 id);

signals:
    void changed();
    /// An unread item from another device has come since the first summary.
    void itemArrived();

private:
    Task<> fetch();
    void apply(const FileAssistantState& summary);

    ApiClient& api_;
    const ApiPath base_;
    CancelToken cancel_;
    FileAssistantState state_;
    bool primed_ = false;
    qint64 pendingReadId_ = 0;
    RefreshLoop loop_{[this] { return fetch(); }};
    RefreshTriggers triggers_{[this] { refresh(); }};
};

// Each controller lives, polls and sounds only while somebody holds it.
Lease<FileAssistantController> fileAssistantProvider();
Lease<FileAssistantController> selfChatProvider();

} // namespace jorvex
