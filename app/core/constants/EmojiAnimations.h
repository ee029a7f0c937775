#pragma once

#include <QHash>
#include <QString>

namespace jorvex::EmojiAnimations {

/// The file name of the animation of every emoji that has one.
const QHash<QString, QString>& emojiToFile();

} // namespace jorvex::EmojiAnimations
