#pragma once

#include "core/constants/EmojiAnimations.h"

#include <QQmlEngine>

namespace jorvex {

/// The table of animated emoji as views ask it.
class EmojiPaths : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EmojiAnimations)
    QML_SINGLETON

public:
    Q_INVOKABLE static QString getPath(const QString& file) { return EmojiAnimations::getPath(file); }

    /// The asset path of an emoji's animation; empty when it has none.
    Q_INVOKABLE static QString pathOf(const QString& emoji)
    {
        const auto* entry = EmojiAnimations::findByEmoji(emoji);
        return entry ? entry->path() : QString();
    }
};

} // namespace jorvex
