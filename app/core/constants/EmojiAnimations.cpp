/*
 * Parses the bundled catalogue on first use into one lasting list, which the lookup by emoji
 * points into.
 */
#include "core/constants/EmojiAnimations.h"

#include <QFile>

namespace jorvex {
namespace {

QList<AnimatedEmoji> readCatalogue()
{
    QFile catalogue(":/" + EmojiAnimations::getPath("catalogue.txt"));
    catalogue.open(QIODevice::ReadOnly | QIODevice::Text);

    QList<AnimatedEmoji> entries;
    auto section = emojiCategories.end();
    for (const auto& line : QString::fromUtf8(catalogue.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('[')) {
            // "[food]" loses its brackets and is compared with the keys; an unknown heading gives
            // end(), and the entries under it are skipped.
            section = std::ranges::find(emojiCategories, line.sliced(1).chopped(1), &EmojiCategoryInfo::key);
        } else if (section != emojiCategories.end() && !line.startsWith('#')) {
            const auto fields = line.split(' ');
            // "😂 joy" gives the file joy.json and the name joy; a line needs at least one blank,
            // since fields.at(1) must exist.
            entries.append({fields.first(), fields.last(), fields.at(1) + ".json", section->category});
        }
    }
    return entries;
}

} // namespace

QString AnimatedEmoji::path() const
{
    return EmojiAnimations::getPath(file);
}

const QList<AnimatedEmoji>& EmojiAnimations::all()
{
    static const auto entries = readCatalogue();
    return entries;
}

const AnimatedEmoji* EmojiAnimations::findByEmoji(const QString& emoji)
{
    // The pointers stay valid because the list never changes once built; a repeated emoji finds
    // its last entry.
    static const auto byEmoji = [] {
        QHash<QString, const AnimatedEmoji*> index;
        for (const auto& entry : all())
            index.insert(entry.emoji, &entry);
        return index;
    }();
    return byEmoji.value(emoji);
}

QString EmojiAnimations::getPath(const QString& file)
{
    return "assets/emoji/lottie/" + file;
}

} // namespace jorvex
