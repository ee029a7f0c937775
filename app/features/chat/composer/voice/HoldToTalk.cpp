/*
 * Turns a press, slide and release into a voice note, a transcript or nothing. press() starts the
 * recorder and a timer; begin() shows the panel once the timer runs out, move() tracks the target,
 * and lift() or cancel() passes through finish() to conclude(), which settles what becomes of the
 * file. start_ stays set until that is over and keeps a new press out. For a transcript,
 * conclude() waits in decide() until recognition or the user completes the decision.
 */
#include "features/chat/composer/voice/HoldToTalk.h"

#include "core/i18n/AppLanguage.h"
#include "core/platform/AppLifecycle.h"
#include "core/router/AppSnackBar.h"
#include "core/router/PageEntry.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/services/sound/voice/VoiceTranscription.h"

#include <QFile>
#include <QScopeGuard>

namespace jorvex {
namespace {

/// A shorter press is a click, and records nothing.
constexpr auto holdThreshold = 100ms;
/// How far above the button letting go still sends.
constexpr qreal sendBand = 16;

// A zone that is unset or already destroyed covers nothing.
bool covers(const QQuickItem* zone, QPointF position)
{
    return zone && zone->contains(zone->mapFromScene(position));
}

} // namespace

HoldToTalk::HoldToTalk(VoiceRecordService& recorder, VoiceTranscription& transcription,
                       AppLifecycle& lifecycle, const PageEntry& page)
    : recorder_(recorder), transcription_(transcription), page_(page)
{
    connect(&recorder, &VoiceRecordService::stateChanged, this, &HoldToTalk::changed);
    // Leaving the resumed state gives up a hold and a waiting draft alike.
    connect(&lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
        if (state != AppLifecycleState::resumed)
            cancel();
    });
}

// Disconnecting comes first, so that cancelling the recording cannot signal back into an object
// being destroyed. A set start_ means that the hold has not been fully dealt with.
HoldToTalk::~HoldToTalk()
{
    recorder_.disconnect(this);
    recognition_.cancel();
    if (start_)
        recorder_.cancelRecording();
}

QString HoldToTalk::hint() const
{
    // An error outranks the opening text, and both outrank the target, since releasing to send
    // means nothing before recording runs.
    if (!recorder_.state().error.isEmpty())
        return recorder_.state().error;
    if (!recorder_.state().isRecording())
        return pickText("正在打开麦克风…", "正在開啟麥克風…", "Opening microphone…");
    switch (target_) {
    case VoiceRelease::Send:
        return pickText("松手发送", "鬆手傳送", "Release to send");
    case VoiceRelease::Cancel:
        return pickText("松手取消", "鬆手取消", "Release to cancel");
    case VoiceRelease::Transcribe:
        return pickText("松手转文字", "鬆手轉文字", "Release to transcribe");
    case VoiceRelease::Outside:
        break;
    }
    return pickText("滑到目标，或滑回下方发送", "滑到目標，或滑回下方傳送",
                    "Slide to a target or back down to send");
}

QString HoldToTalk::elapsed() const
{
    // 75 seconds read as 01:15.
    return QTime(0, 0).addSecs(recorder_.state().duration).toString("mm:ss");
}

void HoldToTalk::prepare()
{
    recorder_.prepare();
}

void HoldToTalk::press(qreal buttonTop)
{
    // pressed_ ends with the release, but start_ lasts until the note is dealt with, so a press
    // during a waiting draft is ignored too.
    if (pressed_ || start_)
        return;
    pressed_ = true;
    buttonTop_ = buttonTop;
    target_ = VoiceRelease::Send;
    // Set before the call check, so that a hold during a call still reaches begin(), which finds
    // no start_ and explains why.
    holdTimer_.once(holdThreshold, [this] { begin(); });
    // A call owns the microphone from its first ring to its end.
    if (notificationSoundServiceProvider().callOwnsAudio())
        return;
    // The microphone opens with the press, so that the note holds what is said from the start of the hold;
    // a press that turns out to be a click throws it away.
    const QPointer self(this);
    // Lets the recorder ask whether the press still stands; the answer turns false on release or
    // once this object is gone.
    start_ = recorder_.startRecording([self] { return self && self->pressed_; });
    start_->whenDone([self] {
        if (self)
            emit self->changed();
    });
}

void HoldToTalk::setZones(QQuickItem* cancel, QQuickItem* transcribe)
{
    cancelZone_ = cancel;
    transcribeZone_ = transcribe;
}

void HoldToTalk::move(QPointF position)
{
    if (!isHolding())
        return;
    // The zones win over the height. Window y grows downwards, so with the button's top at 500 a
    // pointer at 484 or below it on screen sends, and one at 483 is outside.
    const auto target = covers(cancelZone_, position)           ? VoiceRelease::Cancel
                        : covers(transcribeZone_, position)     ? VoiceRelease::Transcribe
                        : position.y() >= buttonTop_ - sendBand ? VoiceRelease::Send
                                                                : VoiceRelease::Outside;
    if (std::exchange(target_, target) != target)
        emit changed();
}

void HoldToTalk::lift()
{
    // A click cancels whatever the target says, as press() has set that to Send.
    if (pressed_ && !held_) {
        AppSnackBar::plain(pickText("按住麦克风说话，松手发送", "按住麥克風說話，鬆手傳送",
                                    "Hold the microphone to talk, and let go to send"));
        finish(VoiceRelease::Cancel);
        return;
    }
    finish(target_);
}

void HoldToTalk::cancel()
{
    // Answers a waiting draft with no text and no sending, so conclude() deletes its file. The
    // next line does the same for a hold; each has little to do when its case does not apply.
    resolve({});
    finish(VoiceRelease::Cancel);
}

void HoldToTalk::begin()
{
    if (!start_) {
        pressed_ = false;
        AppSnackBar::plain(
            pickText("通话中无法录制语音", "通話中無法錄製語音", "You cannot record during a call."));
        return;
    }
    held_ = true;
    emit changed();
}

Task<> HoldToTalk::finish(VoiceRelease release)
{
    holdTimer_.stop();
    held_ = false;
    // Clearing pressed_ here makes a second release or cancel return at once, so a hold is
    // concluded only once.
    if (!std::exchange(pressed_, false) || !start_)
        co_return;
    emit changed();
    // Even a cancelled hold waits for the start to settle, so the recorder is not told to stop
    // halfway through opening.
    co_await conclude(co_await *start_, release);
    start_.reset();
}

Task<> HoldToTalk::conclude(bool started, VoiceRelease release)
{
    // Letting go between the targets discards the note just like the cancel zone.
    if (release == VoiceRelease::Cancel || release == VoiceRelease::Outside)
        co_return recorder_.cancelRecording();
    if (!started) {
        co_return notify(pickText("还未开始录音，请按住再说一次", "還未開始錄音，請按住再說一次",
                                  "Microphone not ready. Hold and try again."));
    }
    const auto recording = co_await recorder_.stopRecording();
    if (!recording)
        co_return notify(
            pickText("录音太短，未发送", "錄音太短，未傳送", "Recording too short. Nothing was sent."));

    // From here each early return deletes the file. Only handing it to the listener dismisses the
    // guard, which happens before the signal.
    auto discard = qScopeGuard([path = recording->path] { QFile::remove(path); });
    DraftDecision decision{.send = true};
    if (release == VoiceRelease::Transcribe && page_.isCurrent())
        decision = co_await decide(recording->path);
    // Checked after the waits: a user who has left the page gets neither a sent note nor inserted
    // text.
    if (!page_.isCurrent())
        co_return;
    // A decision with text emits the text and drops the audio, one with send set hands over the
    // file, and an empty one does neither.
    if (!decision.text.isEmpty())
        emit transcribed(decision.text);
    if (decision.send) {
        discard.dismiss();
        emit recorded(*recording);
    }
}

Task<HoldToTalk::DraftDecision> HoldToTalk::decide(QString path)
{
    const auto decided = decision_.emplace().task();
    // resolve() cancelled the previous token, so each draft needs a fresh one.
    recognition_ = {};
    recognitionFailed_ = false;
    emit changed();
    // Not awaited, so that the user can send the audio or cancel while recognition is still
    // running.
    recognize(path, recognition_);

    const auto decision = co_await decided;
    decision_.reset();
    emit changed();
    co_return decision;
}

Task<> HoldToTalk::recognize(QString path, CancelToken cancel)
{
    try {
        const auto text = co_await transcription_.draft(path, cancel);
        // Once the user has decided, a late result is dropped.
        if (!cancel.isCancelled())
            resolve({text});
    } catch (const TranscriptionError&) {
        if (cancel.isCancelled())
            co_return;
        // The decision stays open after a failure: the note is kept until the user sends it or
        // gives it up.
        recognitionFailed_ = true;
        emit changed();
    }
}

void HoldToTalk::resolve(const DraftDecision& decision)
{
    if (decision_)
        decision_->complete(decision);
    // Stops recognition whose result no longer matters, whoever decided.
    recognition_.cancel();
}

void HoldToTalk::notify(const QString& fallback) const
{
    // The recorder's own error says more than the general text, so it wins.
    const auto& error = recorder_.state().error;
    AppSnackBar::plain(error.isEmpty() ? fallback : error);
}

} // namespace jorvex
