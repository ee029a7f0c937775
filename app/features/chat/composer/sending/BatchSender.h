#pragma once

#include "core/async/Task.h"
#include "core/state/Container.h"
#include "domain/chat/list/ChatItem.h"
#include "features/chat/composer/drafts/PendingImage.h"

namespace jorvex {

class ChatListNotifier;
class Outbox;

/// Sends the drafts of a composer one after another. It belongs to the account, so a batch goes on when its
/// conversation is closed.
class BatchSender : public QObject {
public:
    struct Batch {
        QString chatId;
        QList<PendingImage> drafts;
        /// Goes with the first picture.
        QString caption;
        bool burnAfterRead = false;
    };

    BatchSender(Outbox& outbox, ChatListNotifier& inbox) : outbox_(outbox), inbox_(inbox) {}

    Task<> send(Batch batch);

private:
    Outbox& outbox_;
    ChatListNotifier& inbox_;
};

extern const Provider<BatchSender> batchSenderProvider;

/// What the inbox shows for a batch, which is not empty.
std::pair<QString, MessageContentType> batchPreview(const QList<PendingImage>& drafts);

} // namespace jorvex
