/*
 * Ties two pages to the shared call service: both listen to its change signal and compare its
 * state with their own to decide when to close. The incoming page keeps a copy of the call it was
 * opened for and recognises it by channel name, so a different call does not keep it ringing. Its
 * two flags steer the rest: one holds while an answer or refusal runs and keeps follow() from
 * closing the page, the other marks that leaving is settled. Closing waits for a later turn and
 * then asks the page entry again.
 */
#include "features/call/CallPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/platform/HostChannels.h"
#include "core/router/AppSnackBar.h"
#include "core/router/PageEntry.h"
#include "core/services/session/AuthService.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/services/sound/tones/LoopingTone.h"
#include "core/services/sound/tones/NotificationSoundService.h"

namespace jorvex {

CallPageState::CallPageState()
{
    connect(&call_, &CallService::changed, this, [this] { closeWithoutCall(); });
    auto& auth = authServiceProvider();
    ownId_ = auth.userId();
    if (const auto& user = auth.state().user) {
        ownName_ = user->nickname.isEmpty() ? user->username : user->nickname;
        ownAvatar_ = user->avatar;
    }
}

void CallPageState::minimize()
{
    call_.setMinimized(true);
    if (entry().canGoBack())
        close();
}

// Runs at start and on changes of the service; closing_ lets only the first run that finds no call
// go on. An ended call that still has its info keeps the page open.
Task<> CallPageState::closeWithoutCall()
{
    const auto& state = call_.callState();
    if (closing_ || (state.callInfo && state.state != CallState::idle))
        co_return;
    closing_ = true;
    co_await nextTurn();
    // The page may have closed during the wait, so the entry is asked only now.
    if (entry().isOpen() && entry().canGoBack())
        close();
}

IncomingCallPageState::IncomingCallPageState()
{
    if (call_.callState().callInfo)
        info_ = *call_.callState().callInfo;
    connect(&call_, &CallService::changed, this, &IncomingCallPageState::follow);
}

IncomingCallPageState::~IncomingCallPageState()
{
    stopAlerting();
}

void IncomingCallPageState::start()
{
    startAlerting();
    follow();
}

QString IncomingCallPageState::statusText() const
{
    if (actionInProgress_)
        return pickText("正在接听并建立连接…", "正在接聽並建立連線…", "Answering and connecting…");
    return info_.isVideo() ? pickText("邀请你进行视频通话", "邀請你進行視訊通話", "Incoming video call")
                           : pickText("邀请你进行语音通话", "邀請你進行語音通話", "Incoming voice call");
}

bool IncomingCallPageState::sameIncomingCall() const
{
    const auto& state = call_.callState();
    return state.state == CallState::incoming && state.callInfo &&
           state.callInfo->channelName == info_.channelName;
}

void IncomingCallPageState::follow()
{
    if (!sameIncomingCall())
        stopAlerting();
    // While an action runs the page stays, even if the call has left the incoming state, because
    // answer() or decline() decides what happens to it.
    if (!sameIncomingCall() && !actionInProgress_ && !dismissing_) {
        dismissing_ = true;
        dismiss();
    }
}

Task<> IncomingCallPageState::dismiss()
{
    co_await nextTurn();
    stopAlerting();
    if (entry().isOpen() && entry().canGoBack())
        close();
}

void IncomingCallPageState::accept()
{
    if (actionInProgress_)
        return;
    actionInProgress_ = true;
    emit changed();
    stopAlerting();
    answer();
}

Task<> IncomingCallPageState::answer()
{
    // The call can end before the click arrives. Clearing the flag first is what lets follow()
    // dismiss the page.
    if (!sameIncomingCall()) {
        actionInProgress_ = false;
        emit changed();
        follow();
        co_return;
    }
    const bool answered = co_await call_.acceptCall();
    if (answered) {
        // The call page takes this page's place; the hand-over of the answered call opens it.
        dismissing_ = true;
        co_return;
    }
    actionInProgress_ = false;
    emit changed();
    // Works only after the flag is cleared, since canAlert() refuses during an action. If the call
    // is gone it does nothing, and follow() closes the page.
    startAlerting();
    AppSnackBar::error(call_.callState().errorMessage.value_or(
        pickText("接听失败，请重试", "接聽失敗，請重試", "Failed to answer. Please try again.")));
    follow();
}

void IncomingCallPageState::decline()
{
    if (actionInProgress_)
        return;
    actionInProgress_ = true;
    emit changed();
    stopAlerting();
    if (sameIncomingCall())
        call_.rejectCall();
    // Set before dismiss() waits, so a service change meanwhile cannot start a second dismissal
    // through follow().
    dismissing_ = true;
    dismiss();
}

void IncomingCallPageState::startAlerting()
{
    if (!canAlert())
        return;
    const auto& settings = notificationSoundServiceProvider().settings();
    // Vibration has no effect on the desktop; only a tone of "none" silences the ring.
    const auto kind = info_.isVideo() ? AlertKind::video : AlertKind::voice;
    const auto tone = info_.isVideo() ? settings.videoSound : settings.voiceSound;
    if (tone == SoundOption::none)
        return;
    ringtone_ = std::make_unique<LoopingTone>(
        "IncomingCall",
        [kind, tone](AudioPlayer* player, std::function<bool()> stillWanted) {
            return playAlertTone(player, kind, tone, std::move(stillWanted));
        },
        [] { return windowsAlertFallback(&hostChannelsProvider()); });
}

void IncomingCallPageState::stopAlerting()
{
    // Destroying the tone object is what ends the ring; without a tone this does nothing.
    ringtone_.reset();
}

} // namespace jorvex
