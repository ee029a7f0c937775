/*
 * Finds emoji in a text by splitting it into grapheme clusters, so that an emoji made of several
 * code points counts as one. Both searches share forEachCluster() and stop it by returning false:
 * one collects animated emoji up to a limit, the other gives up at the first cluster that does not
 * fit.
 */
#include "features/chat/bubbles/frame/MessageEmojiRules.h"

#include "core/constants/EmojiAnimations.h"

#include <QTextBoundaryFinder>

#include <span>

namespace jorvex {
namespace {

using Block = std::pair<char32_t, char32_t>;

constexpr Block animatedBlocks[] = {
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x2600, 0x26FF}};
constexpr Block emojiBlocks[] = {{0x1F300, 0x1F9FF}, {0x2600, 0x27BF}, {0xFE00, 0xFE0F}, {0x1F1E0, 0x1F1FF}};
constexpr int maxLargeEmoji = 3;
/// Three of the longest emoji fit; anything longer is a pile of marks.
constexpr int maxLargeEmojiUnits = 48;

bool isIn(std::span<const Block> blocks, char32_t point)
{
    return std::ranges::any_of(blocks,
                               [&](Block block) { return point >= block.first && point <= block.second; });
}

bool mightContainAnimatedEmoji(const QString& text)
{
    // A quick test that spares ordinary text the splitting and the lookups. An animated emoji
    // outside these blocks is not found on its own, so a new one may need a wider block.
    return std::ranges::any_of(text.toUcs4(), [](char32_t point) { return isIn(animatedBlocks, point); });
}

/// Visits the characters as a reader counts them, for as long as the visitor asks for more.
void forEachCluster(const QString& text, const std::function<bool(TextSpan)>& visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int start = 0; finder.toNextBoundary() > 0; start = int(finder.position())) {
        if (!visit({start, int(finder.position()) - start}))
            return;
    }
}

} // namespace

QList<TextSpan> animatedEmojiIn(const QString& text, int limit)
{
    QList<TextSpan> spans;
    if (!mightContainAnimatedEmoji(text))
        return spans;
    forEachCluster(text, [&](TextSpan cluster) {
        // Clusters that start with an ASCII character skip the lookup.
        if (text.at(cluster.start).unicode() > 0x7F &&
            EmojiAnimations::findByEmoji(text.mid(cluster.start, cluster.length)))
            spans.append(cluster);
        return spans.size() < limit;
    });
    return spans;
}

QStringList detectPureEmoji(const QString& text)
{
    const auto trimmed = text.trimmed();
    QStringList found;
    if (trimmed.size() > maxLargeEmojiUnits)
        return found;
    forEachCluster(trimmed, [&](TextSpan span) {
        const auto cluster = trimmed.mid(span.start, span.length);
        // The first code point speaks for the cluster, so joiners and skin tones after it do not
        // matter.
        const bool fits = found.size() < maxLargeEmoji && (isIn(emojiBlocks, cluster.toUcs4().first()) ||
                                                           EmojiAnimations::findByEmoji(cluster));
        // Clearing makes it all or nothing: a fourth emoji, or a letter or space between them,
        // empties the list.
        fits ? found.append(cluster) : found.clear();
        return fits;
    });
    return found;
}

} // namespace jorvex
