#pragma once

#include <QString>

#include <stdexcept>

namespace jorvex {

/// The server refused an action on a conversation.
class ChatActionError : public std::runtime_error {
public:
    explicit ChatActionError(const QString& message) : std::runtime_error(message.toStdString()) {}

    /// The reason, fit to show.
    QString message() const { return QString::fromUtf8(what()); }
};

/// The user has pinned as many conversations as the server allows.
class ConversationPinLimitException : public std::runtime_error {
public:
    ConversationPinLimitException() : std::runtime_error("The pin limit is reached") {}
};

} // namespace jorvex
