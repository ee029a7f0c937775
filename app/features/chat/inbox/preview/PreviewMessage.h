#pragma once

#include "core/services/api/Message.h"

#include <QColor>
#include <QQmlEngine>

namespace jorvex {

/// One message as the preview of a conversation draws it.
struct PreviewMessage {
    Q_GADGET
    QML_VALUE_TYPE(previewMessage)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool isSystem MEMBER isSystem CONSTANT)
    Q_PROPERTY(bool isBigEmoji MEMBER isBigEmoji CONSTANT)
    Q_PROPERTY(QString animation MEMBER animation CONSTANT)
    Q_PROPERTY(bool mine MEMBER mine CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString senderName MEMBER senderName CONSTANT)
    Q_PROPERTY(QColor senderColor MEMBER senderColor CONSTANT)

public:
    QString id;
    QString text;
    bool isSystem = false;
    bool isBigEmoji = false;
    /// The asset of a big emoji that moves.
    QString animation;
    bool mine = false;
    QString time;
    QString senderName;
    QColor senderColor;

    bool operator==(const PreviewMessage&) const = default;
};

/// Neither a burn-after-read message nor a revoked one gives its text away.
PreviewMessage previewMessageOf(const Message& message, const QString& account);

} // namespace jorvex
