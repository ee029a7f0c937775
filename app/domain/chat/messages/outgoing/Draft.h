#pragma once

#include "domain/chat/messages/MessageBody.h"
#include "domain/chat/messages/SendOptions.h"

namespace jorvex {

/// What the user wants to send. The row holds all that a second attempt needs; the rest only makes the first
/// one better. The outbox fills in the row's id, chat, sender and time.
struct Draft {
    MessageItem row;
    /// The body, where it is not simply the one that the row amounts to.
    std::optional<MessageBody> body;
    bool skipCompress = false;

    static Draft text(const QString& text, const TextOptions& options);
    static Draft imageFile(const QString& path, const ImageOptions& options);
    static Draft imageBytes(const QByteArray& bytes, const QString& extension, const ImageOptions& options);
    static Draft hostedImage(const QString& address, const ImageOptions& options);
    static Draft file(const QString& path, const QString& name, bool burnAfterRead);
    static Draft video(const QString& path, bool burnAfterRead);
    static Draft voice(const QString& path, qint64 durationMs, bool burnAfterRead);
    static Draft location(const LocationInfo& place, bool burnAfterRead, int burnAfterSeconds);
};

/// A pasted picture, as a row's data address holds it.
struct InlineImage {
    QString extension;
    QByteArray bytes;

    static InlineImage fromAddress(const QString& address);
    QString toAddress() const;
};

} // namespace jorvex
