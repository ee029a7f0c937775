#pragma once

#include "core/async/Coordination.h"
#include "core/services/sound/voice/VoiceRecordService.h"

#include <QQuickItem>

namespace jorvex {

class AppLifecycle;
class PageEntry;
class VoiceTranscription;

/// Records a voice note while a button is held. Where the pointer is let go decides whether the note is sent,
/// thrown away or turned into text; one that is not sent is always deleted.
class HoldToTalk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")
    /// Whether the recording panel shows.
    Q_PROPERTY(bool holding READ isHolding NOTIFY changed)
    Q_PROPERTY(VoiceRelease target MEMBER target_ NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(double level READ level NOTIFY changed)
    /// Whether a recording waits to be recognised, or for the user's decision.
    Q_PROPERTY(bool drafting READ isDrafting NOTIFY changed)
    Q_PROPERTY(bool recognitionFailed MEMBER recognitionFailed_ NOTIFY changed)

public:
    enum class VoiceRelease { Send, Cancel, Transcribe, Outside };
    Q_ENUM(VoiceRelease)

    HoldToTalk(VoiceRecordService& recorder, VoiceTranscription& transcription, AppLifecycle& lifecycle,
               const PageEntry& page);
    ~HoldToTalk() override;

    bool isHolding() const { return held_; }
    QString hint() const;
    QString elapsed() const;
    double level() const { return recorder_.state().amplitude; }
    bool isDrafting() const { return decision_.has_value(); }

    /// Readies the microphone, as the pointer or the focus comes to the button.
    Q_INVOKABLE void prepare();
    // Positions are in the window.
    Q_INVOKABLE void press(qreal buttonTop);
    Q_INVOKABLE void setZones(QQuickItem* cancel, QQuickItem* transcribe);
    Q_INVOKABLE void move(QPointF position);
    /// A lift before the hold began was a click, which is answered with how to hold.
    Q_INVOKABLE void lift();
    /// Gives up the hold or the draft.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void sendAudio() { resolve({.send = true}); }

signals:
    void changed();
    /// The file now belongs to the listener.
    void recorded(const jorvex::VoiceRecordData& recording);
    void transcribed(const QString& text);

private:
    struct DraftDecision {
        QString text;
        bool send = false;
    };

    void begin();
    Task<> finish(VoiceRelease release);
    Task<> conclude(bool started, VoiceRelease release);
    Task<DraftDecision> decide(QString path);
    Task<> recognize(QString path, CancelToken cancel);
    void resolve(const DraftDecision& decision);
    void notify(const QString& fallback) const;

    VoiceRecordService& recorder_;
    VoiceTranscription& transcription_;
    const PageEntry& page_;
    QPointer<QQuickItem> cancelZone_;
    QPointer<QQuickItem> transcribeZone_;
    qreal buttonTop_ = 0;

    bool pressed_ = false;
    /// Pressed for longer than a click: the panel shows.
    bool held_ = false;
    Timer holdTimer_;
    VoiceRelease target_ = VoiceRelease::Send;
    /// From the press until the hold has been dealt with.
    std::optional<Task<bool>> start_;
    std::optional<Completer<DraftDecision>> decision_;
    CancelToken recognition_;
    bool recognitionFailed_ = false;
};

} // namespace jorvex
