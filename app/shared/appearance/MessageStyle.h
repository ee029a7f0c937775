#pragma once

#include "core/utils/AccountPreferences.h"

#include <QColor>

namespace jorvex {

/// The range of message text sizes that the settings offer.
constexpr double smallestFontSize = 12;
constexpr double largestFontSize = 24;

/// How messages are shown in every conversation that does not say otherwise.
struct MessageSettings {
    bool showPreview = true;
    bool showLinkPreview = true;
    bool autoDownloadImages = true;
    bool autoDownloadVideos = false;
    bool autoPlayGif = true;
    double fontSize = 14;
};

class MessageSettingsNotifier : public QObject {
    Q_OBJECT

public:
    explicit MessageSettingsNotifier(AccountPreferences& preferences);

    const MessageSettings& value() const { return value_; }
    void setFontSize(double size);

signals:
    void changed();

private:
    AccountPreferences& preferences_;
    MessageSettings value_;
};

struct BubbleColors {
    QColor outgoing = QColor::fromRgb(0x8DE0C7);
    QColor incoming = Qt::white;

    bool operator==(const BubbleColors&) const = default;
};

/// The bubble colours of every conversation that has none of its own.
class BubbleColorNotifier : public QObject {
    Q_OBJECT

public:
    explicit BubbleColorNotifier(AccountPreferences& preferences);

    const BubbleColors& value() const { return value_; }
    void setOutgoingColor(const QColor& color);
    void setIncomingColor(const QColor& color);
    /// Records which preset was picked last.
    void setPresetIndex(int index);

signals:
    void changed();

private:
    AccountPreferences& preferences_;
    BubbleColors value_;
};

extern const Provider<MessageSettingsNotifier> messageSettingsProvider;
extern const Provider<BubbleColorNotifier> bubbleColorProvider;

} // namespace jorvex
