#pragma once

#include "core/async/RefreshLoop.h"
#include "core/network/ApiClient.h"
#include "domain/chat/summaries/FileAssistantItem.h"

namespace jorvex {

/// The loaded items of the file assistant or of the self chat, newest first, and their fetching: one fetch
/// at a time, a newest page asked for meanwhile runs once afterwards, an older one is dropped.
class AssistantTransfers : public QObject {
    Q_OBJECT

public:
    AssistantTransfers(ApiClient& api, ApiPath path, CancelToken cancel);

    const FileAssistantList& list() const { return list_; }
    bool isLoading() const { return loading_ > 0; }
    /// The failure of the last fetch, until one succeeds.
    const QString& error() const { return error_; }
    std::optional<FileAssistantItem> item(qint64 id) const;

    Task<> fetch() { return newest_.request(); }
    Task<> fetchOlder();
    void forget(qint64 id);

signals:
    void changed();

private:
    Task<> fetchNewest();
    Task<std::optional<FileAssistantPage>> load(std::optional<qint64> before);
    void apply(FileAssistantList list);

    ApiClient& api_;
    const ApiPath path_;
    CancelToken cancel_;
    FileAssistantList list_;
    int loading_ = 0;
    QString error_;
    RefreshLoop newest_{[this] { return fetchNewest(); }};
};

} // namespace jorvex
