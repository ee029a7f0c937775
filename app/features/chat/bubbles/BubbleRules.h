#pragma once

#include "domain/chat/messages/MessageItem.h"
#include "features/chat/bubbles/CallRecord.h"

namespace jorvex {

/// The name of the view that draws a message, such as "Jorvex.Bubbles/TextBubble".
QString bubbleViewOf(const MessageItem& message);

/// What the bubbles work out from their message. A `language` parameter makes a binding follow the setting.
class BubbleRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QUrl viewOf(const jorvex::MessageItem& message);
    /// Whether the view can pass to another message as it is: it shows only what its message says, or it lets
    /// go of what it loaded, played or opened for the message before. Other views count down or animate
    /// something of their own, and are made anew.
    Q_INVOKABLE static bool canBeHandedOn(const QUrl& view);
    Q_INVOKABLE static QString textOf(const jorvex::MessageItem& message, int language);
    Q_INVOKABLE static QStringList largeEmoji(const QString& text);
    Q_INVOKABLE static QString quotedText(const QString& content, int language);
    Q_INVOKABLE static jorvex::CallRecord callRecord(const jorvex::MessageItem& message, int language);
    /// One map of `emoji` and `count` for each emoji, in the order of their first use.
    Q_INVOKABLE static QVariantList reactionGroups(const jorvex::MessageItem& message);
    Q_INVOKABLE static QColor headingColor(const QString& senderId, bool dark);

    // These are empty for a place without coordinates.
    Q_INVOKABLE static QString coordinates(const jorvex::MessageItem& place, const QString& separator);
    Q_INVOKABLE static QString mapPicture(const jorvex::MessageItem& place);
    Q_INVOKABLE static QString mapPage(const jorvex::MessageItem& place);
    Q_INVOKABLE static QString placeTitle(const jorvex::MessageItem& place, int language);
};

} // namespace jorvex
