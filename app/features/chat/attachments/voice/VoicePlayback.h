#pragma once

#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/MessageItem.h"

namespace jorvex {

/// One bubble's share in the one voice player. Its message stops when the bubble goes.
class VoicePlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::MessageItem message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(bool preparing MEMBER preparing_ NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    /// From 0 to 1.
    Q_PROPERTY(qreal progress READ progress NOTIFY moved)
    /// The position while it plays, else the length.
    Q_PROPERTY(QString timeText READ timeText NOTIFY moved)

public:
    explicit VoicePlayback(QObject* parent = nullptr);
    ~VoicePlayback() override;

    const MessageItem& message() const { return message_; }
    /// A bubble handed on to another message stops the one before.
    void setMessage(const MessageItem& message);
    bool isPlaying() const { return isActive() && player_->isPlaying(); }
    qreal progress() const;
    QString timeText() const;

    Q_INVOKABLE void toggle() { togglePlay(); }

signals:
    void changed();
    void moved();

private:
    bool isActive() const { return player_ && player_->isActive(ownerId_, message_.key); }
    Duration duration() const { return heardDuration_ > 0ms ? heardDuration_ : Duration(message_.duration); }
    void followPlayer();
    Task<> togglePlay();

    const QString ownerId_ = "voice-bubble-" + newUuid();
    QPointer<VoiceMessagePlaybackController> player_ = &voiceMessagePlaybackProvider();
    MessageItem message_;
    Duration heardDuration_{};
    bool preparing_ = false;
    bool wasActive_ = false;
};

} // namespace jorvex
