#pragma once

#include "core/async/Coordination.h"
#include "features/chat/attachments/VoiceText.h"

namespace jorvex {

/// The panel under a voice message that shows its text, and the button that opens it.
class VoiceTranscript : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::MessageItem message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(bool available READ isAvailable NOTIFY changed)
    Q_PROPERTY(Stage stage READ stage NOTIFY changed)
    /// Empty when there is none.
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    /// Unavailable: the server does not transcribe, so the panel offers no retry.
    enum Stage { Closed, Transcribing, Failed, Shown, Unavailable };
    Q_ENUM(Stage)

    explicit VoiceTranscript(QObject* parent = nullptr);
    ~VoiceTranscript() override { request_.cancel(); }

    const MessageItem& message() const { return message_; }
    /// A panel handed on to another message closes.
    void setMessage(const MessageItem& message);
    bool isAvailable() const { return canTranscribeVoice(message_); }
    Stage stage() const { return stage_; }
    QString text() const;

    /// Opens the panel, tries again after a failure, or else closes it.
    Q_INVOKABLE void toggle();

signals:
    void changed();

private:
    Task<> transcribe(CancelToken cancel);
    void setStage(Stage stage);

    MessageItem message_;
    Stage stage_ = Closed;
    QString fetched_;
    CancelToken request_;
};

} // namespace jorvex
