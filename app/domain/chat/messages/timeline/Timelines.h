#pragma once

#include "domain/chat/messages/timeline/Timeline.h"

#include <map>

namespace jorvex {

/// The timelines of the signed-in account, each made when first needed, over the account's one store of
/// messages.
class Timelines {
public:
    Timelines(QString userId, MessageRepository& store, MediaDiskCache& mediaCache, Preferences& preferences,
              OfflineMessageQueue& queue);

    const QString& userId() const { return userId_; }
    MessageArchive& archive() { return archive_; }
    Timeline& of(const QString& chatId);

private:
    const QString userId_;
    MessageArchive archive_;
    Preferences& preferences_;
    OfflineMessageQueue& queue_;
    std::map<QString, Timeline> timelines_;
};

extern const Provider<Timelines> timelinesProvider;

} // namespace jorvex
