#pragma once

#include "domain/chat/messages/MessageItem.h"

#include <QSet>

namespace jorvex {

class Preferences;

/// What this device remembers of a conversation beyond the store, which is only a cache: the messages that
/// were deleted here, and the locks and countdowns of burn-after-read messages.
class ChatMarks {
public:
    ChatMarks(Preferences& preferences, const QString& userId, const QString& chatId);

    bool isDeleted(const QString& messageId) const { return deletedIds_.contains(messageId); }
    void markDeleted(const QString& messageId);

    void applyBurnState(MessageItem& row) const;
    void recordBurnState(const MessageItem& row);
    void clearBurnStates();

private:
    void saveBurnStates();

    Preferences& preferences_;
    const QString deletedKey_;
    const QString burnKey_;
    QSet<QString> deletedIds_;
    QJsonObject burnStates_;
};

} // namespace jorvex
