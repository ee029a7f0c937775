#pragma once

#include <QList>
#include <QString>

namespace jorvex {

/// A stretch of a text that is shown in one way.
struct EmojiTextPiece {
    enum class Kind {
        plain,
        link,
        /// One code point that has an animation.
        animated,
        /// One emoji code point that has none.
        still,
    };

    Kind kind;
    QString text;

    bool operator==(const EmojiTextPiece&) const = default;
};

/// Splits a text into its links, the emoji outside them, and the rest.
QList<EmojiTextPiece> parseEmojiText(const QString& text);

} // namespace jorvex
