#pragma once

#include "core/services/media/images/MediaImage.h"
#include "domain/chat/messages/MessageItem.h"

#include <QSizeF>

namespace jorvex {

/// Where a message's picture or video comes from, how large it shows, and how it opens.
class ChatMedia : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// The media itself; a picture without an address has its thumbnail instead. Only the user's own unsent
    /// media is ever a local file.
    Q_INVOKABLE static jorvex::MediaReference source(const jorvex::MessageItem& message);
    /// The thumbnail or cover; a picture without one has the server's small copy.
    Q_INVOKABLE static jorvex::MediaReference preview(const jorvex::MessageItem& message);
    /// Whether the conversation's viewer pages through it.
    Q_INVOKABLE static bool isBrowsable(const jorvex::MessageItem& message);
    Q_INVOKABLE static bool isCountdownGif(const jorvex::MessageItem& message);
    Q_INVOKABLE static QString caption(const jorvex::MessageItem& message);

    /// The box of a bubble for that ratio of width to height. A very tall picture gets a strip if allowed.
    Q_INVOKABLE static QSizeF boxSize(qreal screenWidth, qreal ratio, bool allowsStrip);
    /// "1:05", to the nearest second.
    Q_INVOKABLE static QString formatDuration(qint64 milliseconds);
    Q_INVOKABLE static QString formatFileSize(qint64 bytes);

    /// Fetches ahead what opening it would wait for.
    Q_INVOKABLE static void warm(const jorvex::MessageItem& message);
    /// In the conversation's viewer where it `pages` and the message is browsable, else by itself.
    Q_INVOKABLE static void open(const jorvex::MessageItem& message, bool pages);
};

/// Decodes a picture into the caches, ignoring any failure.
Task<> preloadPicture(MediaReference source, DecodeBounds bounds = {});

} // namespace jorvex
