#pragma once

#include "core/async/Clock.h"
#include "core/utils/Json.h"

namespace jorvex {

enum class OfflineMessageType { text, image, video, file, voice };

/// An outgoing message that waits for the network.
struct OfflineMessage {
    /// The message that this one answers.
    struct Quote {
        QString messageId;
        QString senderName;
        QString content;

        bool operator==(const Quote&) const = default;
    };

    /// Goes to the server as the message id, so a repeated send cannot create a second message.
    QString id;
    QString chatId;
    OfflineMessageType type = OfflineMessageType::text;
    QString content;
    std::optional<Quote> replyTo;
    QStringList mentions;
    bool burnAfterRead = false;
    /// How long the read message lasts; 0 leaves it to the server.
    qint64 burnAfterSeconds = 0;

    QString localPath;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<qint64> duration;
    QString fileName;

    QDateTime createdAt = Clock::now();
    /// The failed attempts so far.
    qint64 retryCount = 0;

    /// Throws JsonError for a malformed item.
    static OfflineMessage fromJson(const Json& json);
    QJsonObject toJson() const;

    bool operator==(const OfflineMessage&) const = default;
};

} // namespace jorvex
