/*
 * Keeps the account's chat background in its preferences and turns it into a value to draw. The
 * type key decides which other key counts: colour, gradient index or image path. The setters write
 * and then reload, so value_ is what storage yields. A missing type, or a solid or image type
 * without its data, gives the default background.
 */
#include "shared/appearance/ChatBackground.h"

namespace jorvex {
namespace {

constexpr auto typeKey = "chat_bg_type";
constexpr auto colorKey = "chat_bg_color";
constexpr auto gradientKey = "chat_bg_gradient_index";
constexpr auto imageKey = "chat_bg_image";

ChatBackground storedBackground(const AccountPreferences& preferences)
{
    const auto type = preferences.string(typeKey);
    if (!type || type == "pattern")
        return {};
    if (type == "solid") {
        const auto color = preferences.integer(colorKey);
        // The colour is stored as its 32-bit ARGB number, so alpha survives the round trip from
        // setSolidColor().
        return color ? ChatBackground::ofColor(QColor::fromRgba(QRgb(*color))) : ChatBackground();
    }
    if (type == "image") {
        const auto image = preferences.string(imageKey);
        if (!image)
            return {};
        return {.type = ChatBackgroundType::image, .imagePath = *image, .patternOverlay = true};
    }
    const auto& presets = presetGradients();
    const auto index = preferences.integer(gradientKey).value_or(0);
    // A type other than those above is read as a gradient. The index is clamped: with 24 presets,
    // 30 gives the last at 23 and -1 gives the first.
    return ChatBackground::ofGradient(presets.at(std::clamp<qint64>(index, 0, presets.size() - 1)));
}

} // namespace

const Provider<ChatBackgroundNotifier> chatBackgroundProvider{
    Lifetime::account, [] { return std::make_unique<ChatBackgroundNotifier>(accountPreferencesProvider()); }};

ChatBackground ChatBackground::ofColor(const QColor& color)
{
    return {.color = color, .patternOverlay = true};
}

ChatBackground ChatBackground::ofGradient(const QList<QColor>& colors)
{
    return {.type = ChatBackgroundType::gradient, .gradient = colors, .patternOverlay = true};
}

QList<QColor> ChatBackground::gradientColors(bool dark) const
{
    // A solid colour or image without gradient colours also gets the fallback below.
    if (type != ChatBackgroundType::pattern && !gradient.isEmpty())
        return gradient;
    return dark ? QList<QColor>{0x1A1A2Eu, 0x16213Eu} : presetGradients().first();
}

const QList<QList<QColor>>& presetGradients()
{
    // Preferences hold a position in this list, so reordering or inserting would change
    // backgrounds already chosen; new ones belong at the end. The first is also the light
    // fallback.
    static const QList<QList<QColor>> presets{
        {0xE8D5E0u, 0xD4C5E0u, 0xC5D0E8u}, {0xB8E6CFu, 0xA8D8EAu, 0xB8D4E3u},
        {0xFDE2C8u, 0xFAD0C4u, 0xF5C4D4u}, {0xC9D6FFu, 0xD4C5E0u, 0xE2B0FFu},
        {0x667EEAu, 0x64B5F6u, 0xA5D6A7u}, {0xFF9A9Eu, 0xFECFEFu, 0xFECDD3u},
        {0x84FAB0u, 0x8FD3F4u, 0xD4FC79u}, {0xA18CD1u, 0xFBC2EBu, 0xD4C5E0u},
        {0xFCE4ECu, 0xF8BBD9u, 0xF48FB1u}, {0xE0F7FAu, 0xB2EBF2u, 0x80DEEAu},
        {0xFFE5B4u, 0xFFCBA4u, 0xFFB088u}, {0xE6E6FAu, 0xD8BFD8u, 0xDDA0DDu},
        {0x2C3E50u, 0x4CA1AFu, 0x89CFF0u}, {0x0F2027u, 0x203A43u, 0x2C5364u},
        {0x11998Eu, 0x38EF7Du, 0x84FAB0u}, {0xF2994Au, 0xF2C94Cu, 0xFFF8DCu},
        {0xE8F5E9u, 0xC8E6C9u, 0xA5D6A7u}, {0xE3F2FDu, 0xBBDEFBu, 0x90CAF9u},
        {0xFFF8E1u, 0xFFECB3u, 0xFFE082u}, {0xFFE4E1u, 0xFFB6C1u, 0xFFA07Au},
        {0x6366F1u, 0x818CF8u, 0xC7D2FEu}, {0x059669u, 0x34D399u, 0xA7F3D0u},
        {0xD97706u, 0xFBBF24u, 0xFDE68Au}, {0xDB2777u, 0xF472B6u, 0xFBCFE8u},
    };
    return presets;
}

ChatBackgroundNotifier::ChatBackgroundNotifier(AccountPreferences& preferences)
    : preferences_(preferences), value_(storedBackground(preferences))
{
}

void ChatBackgroundNotifier::setSolidColor(const QColor& color)
{
    preferences_.setString(typeKey, "solid");
    preferences_.setInteger(colorKey, color.rgba());
    reload();
}

void ChatBackgroundNotifier::setGradient(int index)
{
    preferences_.setString(typeKey, "gradient");
    // Stored as given; storedBackground() brings it into range.
    preferences_.setInteger(gradientKey, index);
    reload();
}

void ChatBackgroundNotifier::reload()
{
    value_ = storedBackground(preferences_);
    emit changed();
}

} // namespace jorvex
