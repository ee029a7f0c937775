#pragma once

#include "core/state/Family.h"
#include "shared/appearance/RoomStyle.h"

namespace jorvex {

/// How one conversation is drawn: a group's own choices where it has them, else the global ones.
class ChatAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is leased from chatAppearanceProvider")
    Q_PROPERTY(jorvex::ChatBackground background READ background NOTIFY changed)
    Q_PROPERTY(QColor outgoingColor READ outgoingColor NOTIFY changed)
    Q_PROPERTY(QColor incomingColor READ incomingColor NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY changed)

public:
    enum class RoomOption { Background, Bubbles, FontSize };
    Q_ENUM(RoomOption)

    ChatAppearance(RoomStyle room, const ChatBackgroundNotifier& background,
                   const BubbleColorNotifier& bubbles, const MessageSettingsNotifier& settings);

    const ChatBackground& background() const { return background_; }
    QColor outgoingColor() const { return bubbles_.outgoing; }
    QColor incomingColor() const { return bubbles_.incoming; }
    double fontSize() const { return fontSize_; }

    // Each sets one of the group's own choices and tells whether it was stored; if not, the user is told.
    bool saveRoomBackground(const ChatBackground& background)
    {
        return saved(room_.saveBackground(background));
    }
    bool saveRoomBubbles(const BubbleColors& bubbles) { return saved(room_.saveBubbles(bubbles)); }
    bool saveRoomFontSize(double size) { return saved(room_.saveFontSize(size)); }
    /// Lets the group follow the global choice again.
    Q_INVOKABLE bool useDefault(jorvex::ChatAppearance::RoomOption option);

signals:
    void changed();

private:
    void merge();
    bool saved(bool success);

    RoomStyle room_;
    const ChatBackgroundNotifier& globalBackground_;
    const BubbleColorNotifier& globalBubbles_;
    const MessageSettingsNotifier& settings_;
    ChatBackground background_;
    BubbleColors bubbles_;
    double fontSize_ = 0;
};

/// By the id of a group; the empty key, which every other conversation uses, gives the global appearance.
extern const Family<ChatAppearance> chatAppearanceProvider;

} // namespace jorvex
