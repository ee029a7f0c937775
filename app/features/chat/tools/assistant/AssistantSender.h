#pragma once

#include "core/network/ApiClient.h"
#include "features/chat/tools/assistant/AssistantActivity.h"

namespace jorvex {

class SystemSettingsService;

/// An item waiting to be sent, or sent again under the same request id.
struct PendingAssistantItem {
    /// The file on this device and the name to upload it under; empty for a note.
    QString path;
    QString name;
    QString requestId;
    /// The note's text, trimmed.
    QString text;

    bool isFile() const { return !path.isEmpty(); }
};

/// Sends notes and files to the user's own devices: one item at a time, which waits in place after a
/// failure until it is sent again or dropped.
class AssistantSender : public QObject {
    Q_OBJECT

public:
    enum class Outcome { none, note, file };

    struct Target {
        ApiPath path;
        bool selfChat = false;
    };

    AssistantSender(ApiClient& api, SystemSettingsService& settings, AssistantActivity& activity,
                    Target target, CancelToken cancel);

    const std::optional<PendingAssistantItem>& pending() const { return pending_; }
    /// The pending item is a picked file that has not been tried yet.
    bool isQueued() const { return queued_; }
    /// Neither an action runs nor an item waits.
    bool mayCompose() const { return !activity_.isBusy() && !pending_; }
    /// A pick that comes while another item waits or an action runs is dropped.
    void queueFile(const QString& path, const QString& name);
    void dropPending();

    /// Sends the pending item, or else the text as a new note.
    Task<Outcome> send(QString text);
    /// The file sent from this page under a request id, so that its picture needs no download.
    QString localPath(const QString& requestId) const { return localPaths_.value(requestId); }

signals:
    void changed();

private:
    Task<ApiResponse<>> upload(PendingAssistantItem item, qint64 length);

    ApiClient& api_;
    SystemSettingsService& settings_;
    AssistantActivity& activity_;
    const Target target_;
    CancelToken cancel_;
    std::optional<PendingAssistantItem> pending_;
    bool queued_ = false;
    QHash<QString, QString> localPaths_;
};

/// The refusal of a file that is larger than the desktop allows, in MB; empty when it may go.
QString desktopLimitRefusal(qint64 length, qint64 limitMegabytes);

} // namespace jorvex
