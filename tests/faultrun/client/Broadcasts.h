#pragma once

#include "domain/contacts/broadcast/BroadcastBatch.h"

namespace jorvex {

/// Sends a photo to many friends the way the broadcast page does: the batch is kept for the account, and
/// each run after a kill or a change of account takes it up from its checkpoint.
class Broadcasts : public QObject {
public:
    /// Sends the picture to the recipients, or resumes the batch that the account has stored.
    Task<> run(QString path, QStringList recipients);
    bool isRunning() const { return running_; }
    /// The results of the batch in hand, by recipient, and what the account has stored.
    Task<QJsonObject> report();
    /// Stops and drops the batch in hand, as the page does when its account goes.
    void forget();

private:
    Task<> sendAll(std::shared_ptr<BroadcastBatch> batch, QStringList recipients);

    /// Shared with the run under way, which a change of account does not cut short.
    std::shared_ptr<BroadcastBatch> batch_;
    QString error_;
    bool running_ = false;
};

} // namespace jorvex
