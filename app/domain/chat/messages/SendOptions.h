#pragma once

#include "domain/chat/messages/MessageItem.h"

#include <QSize>

namespace jorvex {

struct TextOptions {
    MessageQuote replyTo;
    /// The ids of the mentioned users.
    QStringList mentions;
    bool burnAfterRead = false;
};

struct ImageOptions {
    QString caption;
    bool burnAfterRead = false;
    int burnAfterSeconds = 0;
    /// For a file: its size in pixels, if the caller knows it.
    QSize size;
    /// For a file: send the original.
    bool skipCompress = false;
};

/// How a send ended.
struct SendResult {
    enum class Outcome {
        sent,
        /// The offline queue will send it.
        queued,
        /// It did not reach the server, or was deleted on the way.
        failed,
        /// The server, or a rule of the client, will not have it.
        refused,
    };

    Outcome outcome = Outcome::sent;
    /// What to tell the user; empty when the row's status says it all.
    QString notice;
    /// A refused text stays in the conversation, marked failed, rather than going back to the composer.
    bool keptAsFailed = false;
};

} // namespace jorvex
