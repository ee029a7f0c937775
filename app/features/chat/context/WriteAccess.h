#pragma once

#include "core/async/Clock.h"
#include "core/services/api/Chat.h"

namespace jorvex {

/// All that is known about the user's place in one conversation.
struct ChatStanding {
    ChatType type = ChatType::privateChat;
    /// Nothing while it loads, and when it cannot be had.
    std::optional<Chat> record;
    bool isLoading = false;
    bool hasInboxRow = false;
    std::optional<MuteStatus> mute;
};

/// Whether the user may write in a conversation, and what stands in the way.
struct WriteAccess {
    enum class Kind { allowed, mustJoin, awaitingApproval, muted };

    Kind kind = Kind::allowed;
    /// The line that takes the composer's place.
    QString text;

    bool isAllowed() const { return kind == Kind::allowed; }
    bool operator==(const WriteAccess&) const = default;
};

WriteAccess writeAccess(const ChatStanding& standing, const QDateTime& now = Clock::now());

/// Why this user may not send this here; nothing when it may go. What is not known yet forbids nothing,
/// because the server has the last word.
std::optional<QString> sendRefusal(const ChatStanding& standing, const QString& text, bool media,
                                   const QDateTime& now = Clock::now());

} // namespace jorvex
