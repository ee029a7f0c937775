/*
 * Turns the texts stored for a person into what the views show: an initial, a ring, a membership
 * mark and name colours. All of it is static and depends on the arguments alone, and unknown texts
 * fall to a fixed result instead of an error.
 */
#include "shared/people/PersonStyle.h"

#include "core/utils/Text.h"

#include <optional>

namespace jorvex {
namespace {

bool containsAny(const QString& text, const QStringList& words)
{
    return std::ranges::any_of(words,
                               [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

} // namespace

QString PersonStyle::initial(const QString& name)
{
    return name.isEmpty() ? "?" : firstGraphemes(name, 1).toUpper();
}

QString PersonStyle::ringPlan(const QString& premiumType)
{
    // Words match anywhere in the type, and the yearly ones come first, so a type that holds both
    // kinds is yearly.
    if (containsAny(premiumType, {"year", "annual"}))
        return "yearly";
    return containsAny(premiumType, {"quarter", "season"}) ? "quarterly" : "";
}

QString PersonStyle::membershipMark(const QString& premiumType)
{
    static const QStringList noMember{"", "none", "free", "neutral", "warning", "0"};
    // These must match the whole type, unlike the words below: " Free " is no member, but
    // "free_trial" is a "VIP".
    if (noMember.contains(premiumType.trimmed(), Qt::CaseInsensitive))
        return {};
    return containsAny(premiumType, {"超级", "超級", "svip", "super"}) ? "SVIP" : "VIP";
}

const QList<QList<QColor>>& PersonStyle::namePalette()
{
    static const QColor blue(0x3390EC), green(0x4FAE4E), amber(0xF5A623), red(0xE05656), violet(0x9B7CE0),
        cyan(0x50B6C5), pink(0xFF7EB3), grey(0x7D8B99), sky(0x5B9EE1), mint(0x54C7A6), lime(0xB8E986);
    // A choice stores the place in this list, so moving an entry recolours the names of those who
    // chose it.
    static const QList<QList<QColor>> choices{
        {blue},      {green},       {amber},       {red},         {violet},     {cyan},
        {pink},      {grey},        {sky, mint},   {mint, lime},  {amber, red}, {violet, cyan},
        {cyan, sky}, {pink, amber}, {sky, violet}, {red, violet},
    };
    return choices;
}

QList<QColor> PersonStyle::nameColors(const QString& nicknameColor)
{
    // The same reading as the personalisation page: a later "name:" item replaces an earlier one, so
    // the colour shown is the one the page offers as chosen.
    const auto& choices = namePalette();
    const QString key = "name:";
    std::optional<qint64> chosen;
    for (const auto& part : nicknameColor.split(',')) {
        // A number that cannot be read becomes 0, so "name:x" gives blue, whereas a text without a
        // "name:" item gives no colour.
        if (part.startsWith(key))
            chosen = part.mid(key.size()).toLongLong();
    }
    if (!chosen)
        return {};
    // Numbers outside the list take its nearest end: 99 gives the last gradient, red to violet,
    // and -1 gives blue.
    return choices[std::clamp<qint64>(*chosen, 0, choices.size() - 1)];
}

} // namespace jorvex
