#pragma once

#include <QStringList>

namespace jorvex {

/// A stretch of a text, in UTF-16 units.
struct TextSpan {
    int start = 0;
    int length = 0;

    int end() const { return start + length; }
    bool contains(int position) const { return position >= start && position < end(); }
    bool operator==(const TextSpan&) const = default;
};

/// The emoji of a text that have an animation, up to a limit.
QList<TextSpan> animatedEmojiIn(const QString& text, int limit);

/// The emoji of a message that consists of one to three of them, which are shown large; otherwise none.
QStringList detectPureEmoji(const QString& text);

} // namespace jorvex
