#pragma once

#include "core/services/api/Chat.h"
#include "domain/chat/messages/MessageItem.h"

#include <QSet>

#include <functional>

namespace jorvex {

/// Whether two neighbours belong to one run of messages from one sender.
bool continuesRun(const MessageItem& older, const MessageItem& newer);

/// The divider above a message; empty when it needs none. `older` is null for the oldest one loaded.
QString dateDividerText(const MessageItem& message, const MessageItem* older, const QDateTime& now);

/// The centred line that stands for a system message or a recalled one; nothing for a bubble. A system line
/// names people by the remarks that `remarkOf` gives.
std::optional<QString> noticeText(const MessageItem& message, ChatType type, const QString& userId,
                                  const std::function<QString(const QString& userId)>& remarkOf = {});

/// `chat` is null while the record is not known.
bool canOpenMemberProfiles(ChatType type, const Chat* chat);

/// The newest end of a conversation at the moment when the user scrolled away from it.
class HistoryAnchor {
public:
    explicit HistoryAnchor(const QList<MessageItem>& messages);

    /// How many of these have come from others since.
    int incoming(const QList<MessageItem>& messages) const;

private:
    qint64 sequence_ = 0;
    QDateTime time_;
    QSet<QString> ids_;
};

} // namespace jorvex
