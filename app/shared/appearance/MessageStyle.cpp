/*
 * Keeps the account's message settings and bubble colours in memory, backed by its preferences.
 * Each notifier reads the stored entries once, on construction, and the defaults in its struct
 * stand in for missing ones. The setters for size and colours update the value first, then write
 * the preference and emit changed(), so a listener that reads value() sees the new state.
 */
#include "shared/appearance/MessageStyle.h"

namespace jorvex {
namespace {

constexpr auto fontSizeKey = "msg_font_size_v2";
constexpr auto outgoingKey = "bubble_outgoing_color";
constexpr auto incomingKey = "bubble_incoming_color";

} // namespace

const Provider<MessageSettingsNotifier> messageSettingsProvider{
    Lifetime::account,
    [] { return std::make_unique<MessageSettingsNotifier>(accountPreferencesProvider()); }};

const Provider<BubbleColorNotifier> bubbleColorProvider{
    Lifetime::account, [] { return std::make_unique<BubbleColorNotifier>(accountPreferencesProvider()); }};

MessageSettingsNotifier::MessageSettingsNotifier(AccountPreferences& preferences) : preferences_(preferences)
{
    const auto load = [&](bool& flag, const char* key) { flag = preferences.boolean(key).value_or(flag); };
    load(value_.showPreview, "msg_show_preview");
    load(value_.showLinkPreview, "msg_show_link_preview");
    load(value_.autoDownloadImages, "msg_auto_download_images");
    load(value_.autoDownloadVideos, "msg_auto_download_videos");
    load(value_.autoPlayGif, "msg_auto_play_gif");
    // A damaged or impossible size would make every chat unreadable.
    const auto size = preferences.number(fontSizeKey);
    // Both limits are allowed. A stored 30 is dropped and leaves the default 14, and NaN fails the
    // comparisons too.
    if (size && *size >= smallestFontSize && *size <= largestFontSize)
        value_.fontSize = *size;
}

void MessageSettingsNotifier::setFontSize(double size)
{
    // The size is stored as given, so it has to lie within the limits: the constructor ignores any
    // other.
    value_.fontSize = size;
    preferences_.setNumber(fontSizeKey, size);
    emit changed();
}

BubbleColorNotifier::BubbleColorNotifier(AccountPreferences& preferences) : preferences_(preferences)
{
    const auto load = [&](QColor& color, const char* key) {
        // The cast keeps the low 32 bits, alpha included, so a stored -1 reads as opaque white.
        color = QColor::fromRgba(QRgb(preferences.integer(key).value_or(color.rgba())));
    };
    load(value_.outgoing, outgoingKey);
    load(value_.incoming, incomingKey);
}

void BubbleColorNotifier::setOutgoingColor(const QColor& color)
{
    value_.outgoing = color;
    preferences_.setInteger(outgoingKey, color.rgba());
    emit changed();
}

void BubbleColorNotifier::setIncomingColor(const QColor& color)
{
    value_.incoming = color;
    preferences_.setInteger(incomingKey, color.rgba());
    emit changed();
}

void BubbleColorNotifier::setPresetIndex(int index)
{
    // The index is no part of value_, so changed() is not emitted.
    preferences_.setInteger("bubble_preset_index", index);
}

} // namespace jorvex
