#pragma once

#include <QString>

#include <optional>

namespace jorvex {

/// A text message in the fixed grammar that shows as a countdown card.
struct ChatCountdown {
    static constexpr int maxSeconds = 86400;
    static constexpr int maxTitleCharacters = 30;

    QString title;
    int seconds = 0;
    /// "red", "green" or "blue".
    QString colorKey;

    static std::optional<ChatCountdown> tryParse(const QString& text);
    static bool validTitle(const QString& title);

    bool operator==(const ChatCountdown&) const = default;
};

/// Whether a caption marks its GIF as one that all viewers play on a shared clock.
bool isCountdownGif(const QString& caption);
/// The caption without that marker.
QString gifDisplayCaption(const QString& caption);
/// The caption with that marker.
QString countdownGifCaption(const QString& caption);

} // namespace jorvex
