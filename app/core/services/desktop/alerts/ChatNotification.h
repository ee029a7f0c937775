#pragma once

#include <QString>

#include <optional>

namespace jorvex {

/// The conversation that a click on a toast opens.
struct ChatNotificationTarget {
    QString chatId;
    /// "private", "group" or "channel"; empty when the payload does not say.
    QString kind;

    bool operator==(const ChatNotificationTarget&) const = default;
};

/// A toast's payload, such as "chat://group/g42?account=a1". An empty account is left out.
QString encodeChatNotification(const QString& chatId, const QString& kind, const QString& account);

/// Nothing for a payload that is no chat target, or that was shown for another account.
std::optional<ChatNotificationTarget> decodeChatNotification(const QString& payload, const QString& account);

/// The kind that a name or a wire number stands for; empty for anything else.
QString notificationChatType(const QString& value);

} // namespace jorvex
