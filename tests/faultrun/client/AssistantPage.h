#pragma once

#include "features/chat/tools/assistant/AssistantActivity.h"
#include "features/chat/tools/assistant/AssistantSender.h"
#include "features/chat/tools/assistant/AssistantTransfers.h"

namespace jorvex {

/// The file assistant's transfers the way its page runs them: one item at a time, which waits under its
/// request id after a failure until it is sent again, and downloads into private folders. All of it,
/// transfers under way included, goes with the page, which closes when its account does.
class AssistantPage : public QObject {
public:
    AssistantPage();
    ~AssistantPage() override;

    /// Sends the file, or the item that waits after a failure.
    Task<> send(QString path, QString name);
    /// Downloads an item and tells the digest of what arrived, or the failure that the user was shown.
    Task<> fetch(qint64 id, QString name, qint64 size);
    /// What became of the sends and the downloads.
    QJsonObject report() const;
    /// The items that the page lists for the account, newest first.
    Task<QJsonObject> list();

private:
    CancelToken cancel_;
    AssistantActivity activity_;
    AssistantSender sender_;
    AssistantTransfers transfers_;
    QJsonObject sends_;
    QJsonObject fetches_;
};

} // namespace jorvex
