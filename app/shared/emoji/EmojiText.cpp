/*
 * Cuts a text in two passes: links first, then the emoji in the stretches between them, so that no
 * emoji is looked for inside an address.
 */
#include "shared/emoji/EmojiText.h"

#include "core/constants/EmojiAnimations.h"
#include "core/utils/Links.h"

namespace jorvex {
namespace {

using enum EmojiTextPiece::Kind;

void appendRun(QList<EmojiTextPiece>& pieces, const QString& run)
{
    // The class has no repeat, so each match is one code point. Joiners and variation selectors
    // are not in it and land in plain pieces.
    static const QRegularExpression emojiPattern(
        R"([\x{231A}-\x{231B}\x{23E9}-\x{23F3}\x{23F8}-\x{23FA}\x{25AA}-\x{25AB}\x{25B6}\x{25C0}\x{25FB}-\x{25FE})"
        R"(\x{2600}-\x{27BF}\x{2934}-\x{2935}\x{2B05}-\x{2B07}\x{2B1B}-\x{2B1C}\x{2B50}\x{2B55}\x{3030}\x{303D})"
        R"(\x{3297}\x{3299}\x{1F004}\x{1F0CF}\x{1F170}-\x{1F171}\x{1F17E}-\x{1F17F}\x{1F18E}\x{1F191}-\x{1F19A})"
        R"(\x{1F1E0}-\x{1F1FF}\x{1F201}-\x{1F202}\x{1F21A}\x{1F22F}\x{1F232}-\x{1F23A}\x{1F250}-\x{1F251})"
        R"(\x{1F300}-\x{1F64F}\x{1F680}-\x{1F6FF}\x{1F7E0}-\x{1F7EB}\x{1F900}-\x{1FAFF}])");
    // Counts UTF-16 units: in "a😀b" the match runs from 1 to 3, which gives "a", the emoji and
    // "b". An empty run, as before a link that opens the text, adds nothing.
    qsizetype done = 0;
    for (const auto& match : emojiPattern.globalMatch(run)) {
        if (match.capturedStart() > done)
            pieces.append({plain, run.sliced(done, match.capturedStart() - done)});
        pieces.append({EmojiAnimations::findByEmoji(match.captured()) ? animated : still, match.captured()});
        done = match.capturedEnd();
    }
    if (done < run.size())
        pieces.append({plain, run.sliced(done)});
}

} // namespace

QList<EmojiTextPiece> parseEmojiText(const QString& text)
{
    QList<EmojiTextPiece> pieces;
    qsizetype done = 0;
    for (const auto& [start, address] : LinkUtils::matches(text)) {
        appendRun(pieces, text.sliced(done, start - done));
        pieces.append({link, address});
        done = start + address.size();
    }
    appendRun(pieces, text.sliced(done));
    return pieces;
}

} // namespace jorvex
