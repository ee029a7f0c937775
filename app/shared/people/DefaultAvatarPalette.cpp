/*
 * Chooses the gradient for a key, such as a name or id, from a palette written as text. The object
 * mirrors the palette text in the system settings and signals when it differs, while the static
 * functions take the text as an argument and keep no state of their own. A QML binding that passes
 * `text` to colorsFor is therefore evaluated again when the palette changes.
 */
#include "shared/people/DefaultAvatarPalette.h"

#include "core/services/session/SystemSettingsService.h"

namespace jorvex {
namespace {

constexpr qsizetype fewestGradients = 5;
constexpr qsizetype mostGradients = 10;

QList<DefaultAvatarPalette::Gradient> builtInPalette()
{
    static const QList<DefaultAvatarPalette::Gradient> palette{
        {"#96B7DE", "#527BAF"}, {"#8DC4B0", "#4A8879"}, {"#E4ACB8", "#AE667D"}, {"#B8AADF", "#7B67AD"},
        {"#E2B688", "#AE784F"}, {"#8ABFCA", "#487D97"}, {"#D4ACC7", "#996791"},
    };
    return palette;
}

} // namespace

DefaultAvatarPalette::DefaultAvatarPalette(QObject* parent)
    : QObject(parent), text_(systemSettingsProvider().value().defaultAvatarPalette)
{
    connect(&systemSettingsProvider(), &SystemSettingsNotifier::changed, this, [this] {
        const auto& text = systemSettingsProvider().value().defaultAvatarPalette;
        // The settings notifier also fires for other settings; only a different palette is passed
        // on.
        if (std::exchange(text_, text) != text)
            emit textChanged();
    });
}

QList<DefaultAvatarPalette::Gradient> DefaultAvatarPalette::parse(const QString& text)
{
    static const QRegularExpression pair(R"(^\s*(#[0-9a-fA-F]{6})\s*,\s*(#[0-9a-fA-F]{6})\s*$)");
    const auto lines = text.trimmed().split('\n');
    // An empty text splits into one empty line, so it too ends up here.
    if (lines.size() < fewestGradients || lines.size() > mostGradients)
        return builtInPalette();

    QList<Gradient> palette;
    for (const auto& line : lines) {
        const auto match = pair.match(line);
        // One bad line rejects the whole palette, so built-in and given gradients never mix.
        if (!match.hasMatch())
            return builtInPalette();
        palette.append({QColor(match.captured(1)), QColor(match.captured(2))});
    }
    return palette;
}

QList<QColor> DefaultAvatarPalette::colorsFor(const QString& paletteText, const QString& key)
{
    quint32 hash = 17;
    // The mask keeps the low 31 bits at each step. The key "a" gives 17 * 31 + 97 = 624, and 624 %
    // 7 = 1 picks the second built-in gradient.
    for (const auto unit : key.trimmed().toLower())
        hash = (hash * 31 + unit.unicode()) & 0x7FFFFFFF;
    const auto palette = parse(paletteText);
    return palette[hash % palette.size()];
}

} // namespace jorvex
