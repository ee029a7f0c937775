/*
 * Reads and writes one chat's own background, bubble colours and font size, under keys made from
 * the option, the account and the chat. Colours are stored as lists of texts, which saveColors()
 * writes and parseColors() reads back. Saves go through replaceEntry(), which commits at once and
 * undoes the change on failure. The readers yield an empty optional when an entry is missing or
 * unusable.
 */
#include "shared/appearance/RoomStyle.h"

#include <cmath>

namespace jorvex {
namespace {

constexpr auto backgroundOption = "background";
constexpr auto bubblesOption = "bubbles";
constexpr auto fontSizeOption = "fontSize_v2";

/// Colours are kept as decimal ARGB numbers; any other text is dropped.
QList<QColor> parseColors(const QStringList& texts)
{
    QList<QColor> colors;
    for (const auto& text : texts) {
        bool isNumber = false;
        // Needs more than a signed 32-bit integer: opaque white is 4294967295.
        const auto value = text.toLongLong(&isNumber);
        if (isNumber)
            colors.append(QColor::fromRgba(QRgb(value)));
    }
    return colors;
}

/// Writes or removes an entry durably, and puts the former one back if the disk refuses.
template <class T, class Setter>
bool replaceEntry(Preferences& preferences, const QString& key, Setter set, const std::optional<T>& former,
                  const std::optional<T>& wanted)
{
    const auto put = [&](const std::optional<T>& value) {
        // An empty optional stands for "no entry", so the same step can write, clear and restore.
        value ? (preferences.*set)(key, *value) : preferences.remove(key);
    };
    put(wanted);
    if (preferences.commit())
        return true;
    put(former);
    return false;
}

} // namespace

RoomStyle::RoomStyle(Preferences& preferences, QString account, QString chat)
    : preferences_(preferences), account_(std::move(account)), chat_(std::move(chat))
{
}

std::optional<ChatBackground> RoomStyle::background() const
{
    const auto colors = parseColors(texts(backgroundOption).value_or(QStringList()));
    if (colors.isEmpty())
        return std::nullopt;
    // The kind of background is not stored; the count decides it. A three-colour gradient with one
    // unreadable entry comes back with two colours, and with two unreadable entries as a solid
    // colour.
    return colors.size() == 1 ? ChatBackground::ofColor(colors.first()) : ChatBackground::ofGradient(colors);
}

std::optional<BubbleColors> RoomStyle::bubbles() const
{
    const auto stored = texts(bubblesOption).value_or(QStringList());
    const auto colors = parseColors(stored);
    // The raw list is counted too, because the position tells outgoing from incoming. Three texts
    // with one unreadable would otherwise pass as a pair.
    if (stored.size() != 2 || colors.size() != 2)
        return std::nullopt;
    return BubbleColors{colors.first(), colors.last()};
}

std::optional<double> RoomStyle::fontSize() const
{
    const auto size = isValid() ? preferences_.number(key(fontSizeOption)) : std::nullopt;
    // NaN has to be caught here, since clamping cannot bring it into range.
    if (!size || !std::isfinite(*size))
        return std::nullopt;
    // An outlying size is pulled in rather than dropped: 30 becomes 24.
    return std::clamp(*size, smallestFontSize, largestFontSize);
}

bool RoomStyle::saveBackground(const std::optional<ChatBackground>& background)
{
    if (!background)
        return saveColors(backgroundOption, {});
    if (background->type == ChatBackgroundType::solid && background->color.isValid())
        return saveColors(backgroundOption, {background->color});
    // At least two colours are needed, as a single one would be read back as a solid colour. An
    // image without a gradient is refused.
    return background->gradient.size() >= 2 && saveColors(backgroundOption, background->gradient);
}

bool RoomStyle::saveBubbles(const std::optional<BubbleColors>& bubbles)
{
    return saveColors(bubblesOption, bubbles ? QList{bubbles->outgoing, bubbles->incoming} : QList<QColor>());
}

bool RoomStyle::saveFontSize(std::optional<double> size)
{
    const auto entry = key(fontSizeOption);
    return isValid() &&
           replaceEntry(preferences_, entry, &Preferences::setNumber, preferences_.number(entry), size);
}

QString RoomStyle::key(const char* option) const
{
    // One arg() call fills all the places in a single pass, so a "%3" inside an account is not
    // taken for a place.
    return QStringLiteral("room_%1:%2:%3").arg(option, account_, chat_);
}

std::optional<QStringList> RoomStyle::texts(const char* option) const
{
    return isValid() ? preferences_.strings(key(option)) : std::nullopt;
}

bool RoomStyle::saveColors(const char* option, const QList<QColor>& colors)
{
    QStringList numbers;
    for (const auto& color : colors)
        numbers.append(QString::number(color.rgba()));
    // An empty list removes the entry, which is how the override is cleared. The check comes
    // first, so nothing is written under a key that lacks an account or a chat.
    return isValid() && replaceEntry(preferences_, key(option), &Preferences::setStrings, texts(option),
                                     numbers.isEmpty() ? std::nullopt : std::optional(numbers));
}

} // namespace jorvex
