/*
 * Looks up a fixed set of colours by type name and hands out one part of it per call, turning
 * packed values into QColor. Nothing is stored between calls.
 */
#include "core/theme/PremiumThemeTokens.h"

namespace jorvex {
namespace {

// Values are packed as 0xAARRGGBB, so 0x44E7C469 has alpha 0x44, which is 68 of 255 or about 27 %
// opaque. The lists differ in length by type: a ring has three or four colours, a chip two or
// three.
struct Tokens {
    QRgb accent;
    QRgb glow;
    QList<QRgb> ring;
    QList<QRgb> chip;
};

Tokens tokensOf(const QString& type)
{
    if (type == "yearly")
        return {0xFFE7C469,
                0xFFD4A64A,
                {0xFFFFF1B8, 0xFFFFD76A, 0xFFFFB800, 0xFF8A5A00},
                {0x44E7C469, 0x24B78A32, 0x160D0A05}};
    if (type == "quarterly")
        return {0xFF7C7CFF,
                0xFF5B5FFB,
                {0xFFB8A8FF, 0xFF7C7CFF, 0xFF4F46E5, 0xFF00C2FF},
                {0x227C7CFF, 0x1A4F46E5, 0x1600C2FF}};
    if (type == "warning")
        return {0xFFF59E0B, 0xFFF59E0B, {0xFFFDE68A, 0xFFF59E0B, 0xFFFB923C}, {0x26F59E0B, 0x1EFB923C}};
    if (type == "neutral")
        return {0xFF64748B, 0xFF94A3B8, {0xFFE2E8F0, 0xFF94A3B8, 0xFF64748B}, {0x2494A3B8, 0x1A64748B}};
    // The comparisons are case-sensitive, so "Yearly" ends up here just as an empty type does.
    return {0xFF238659, 0xFF238659, {0xFF60A5FA, 0xFF22D3EE, 0xFFA78BFA}, {0x1A6366F1, 0x1438BDF8}};
}

QList<QColor> colorsOf(const QList<QRgb>& values)
{
    QList<QColor> colors;
    // fromRgba keeps the alpha; the QColor constructor that takes a QRgb would make the
    // translucent chip colours opaque.
    for (const auto value : values)
        colors.append(QColor::fromRgba(value));
    return colors;
}

} // namespace

QColor PremiumThemeTokens::accent(const QString& type)
{
    return QColor::fromRgba(tokensOf(type).accent);
}

QColor PremiumThemeTokens::glow(const QString& type)
{
    return QColor::fromRgba(tokensOf(type).glow);
}

QList<QColor> PremiumThemeTokens::avatarRingGradient(const QString& type)
{
    return colorsOf(tokensOf(type).ring);
}

QList<QColor> PremiumThemeTokens::inlineChipGradient(const QString& type)
{
    return colorsOf(tokensOf(type).chip);
}

} // namespace jorvex
