#pragma once

#include "shared/appearance/ChatBackground.h"
#include "shared/appearance/MessageStyle.h"

namespace jorvex {

/// What one group looks like for one account on this device, where it differs from the global choices.
/// Without an account or a chat there is nothing to read and every save fails.
class RoomStyle {
public:
    RoomStyle(Preferences& preferences, QString account, QString chat);

    std::optional<ChatBackground> background() const;
    std::optional<BubbleColors> bubbles() const;
    std::optional<double> fontSize() const;

    // Nothing clears the override. Each tells whether the change reached the disk; if not, nothing changed.
    /// Only a colour or a gradient can be kept.
    bool saveBackground(const std::optional<ChatBackground>& background);
    bool saveBubbles(const std::optional<BubbleColors>& bubbles);
    bool saveFontSize(std::optional<double> size);

private:
    bool isValid() const { return !account_.isEmpty() && !chat_.isEmpty(); }
    QString key(const char* option) const;
    std::optional<QStringList> texts(const char* option) const;
    bool saveColors(const char* option, const QList<QColor>& colors);

    Preferences& preferences_;
    QString account_;
    QString chat_;
};

} // namespace jorvex
