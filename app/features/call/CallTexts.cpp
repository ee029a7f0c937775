/*
 * Turns call, connection and audio route values into the words and icon names that the call
 * screens show. The functions keep no state of their own, but their wording follows the app
 * language, so a caller has to ask again when that changes. Routes are settled first by
 * effectiveAudioRoute(), whose result then feeds the label and icon functions.
 */
#include "features/call/CallTexts.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {

// The link is looked at before the call state. A failed link hides whatever the state would say,
// even for an ended call, while reconnecting counts only once connected: connecting with
// reconnecting still gives "Answered. Connecting…".
QString callStatusText(CallState state, CallConnectionStatus status)
{
    if (status == CallConnectionStatus::reconnecting && state == CallState::connected)
        return pickText("网络波动，正在重新连接…", "網路波動，正在重新連線…",
                        "Network changed. Reconnecting…");
    if (status == CallConnectionStatus::failed)
        return pickText("连接异常，正在恢复…", "連線異常，正在恢復…", "Connection issue. Recovering…");
    switch (state) {
    case CallState::ended:
        return localized("call_ended");
    case CallState::connected:
        return pickText("通话中", "通話中", "Connected");
    case CallState::connecting:
        return pickText("对方已接听，正在建立连接…", "對方已接聽，正在建立連線…", "Answered. Connecting…");
    case CallState::incoming:
        return pickText("来电", "來電", "Incoming call");
    case CallState::outgoing:
        return pickText("正在呼叫，对方将收到来电提醒…", "正在呼叫，對方將收到來電提醒…", "Calling…");
    case CallState::idle:
        break;
    }
    // Reached for an idle call, which has no status text.
    return {};
}

QString connectionStatusText(CallConnectionStatus status)
{
    switch (status) {
    case CallConnectionStatus::idle:
        return pickText("等待连接", "等待連線", "Waiting for connection");
    case CallConnectionStatus::connecting:
        return pickText("正在连接", "正在連線", "Connecting");
    case CallConnectionStatus::connected:
        return pickText("连接正常", "連線正常", "Connected");
    case CallConnectionStatus::reconnecting:
        return pickText("正在重新连接", "正在重新連線", "Reconnecting");
    case CallConnectionStatus::failed:
        return pickText("连接异常", "連線異常", "Connection issue");
    }
    return {};
}

// A reported route wins over the speaker switch: earpiece reported with speakerOn true stays
// earpiece. The switch decides only when nothing is reported.
AudioRouteType effectiveAudioRoute(std::optional<AudioRouteType> reported, bool speakerOn)
{
    return reported.value_or(speakerOn ? AudioRouteType::speakerPhone : AudioRouteType::earpiece);
}

bool isExternalAudioRoute(std::optional<AudioRouteType> reported)
{
    // An empty optional equals none of these values, so an unreported route is not external.
    return reported == AudioRouteType::wiredHeadset || reported == AudioRouteType::bluetoothHeadset ||
           reported == AudioRouteType::soundCard;
}

// The short form changes only the English text of the wired headset and the sound card; the other
// labels ignore it.
QString audioRouteLabel(AudioRouteType route, bool shortForm)
{
    switch (route) {
    case AudioRouteType::speakerPhone:
        return localized("speaker");
    case AudioRouteType::earpiece:
        return pickText("听筒", "聽筒", "Earpiece");
    case AudioRouteType::wiredHeadset:
        return pickText("有线耳机", "有線耳機", shortForm ? "Wired" : "Wired headset");
    case AudioRouteType::bluetoothHeadset:
        return pickText("蓝牙", "藍牙", "Bluetooth");
    case AudioRouteType::soundCard:
        return pickText("外接音频", "外接音訊", shortForm ? "External" : "External audio");
    }
    return {};
}

QString audioRouteIcon(AudioRouteType route)
{
    switch (route) {
    case AudioRouteType::speakerPhone:
        return QStringLiteral("volume_up");
    case AudioRouteType::earpiece:
        return QStringLiteral("phone_in_talk");
    case AudioRouteType::wiredHeadset:
        return QStringLiteral("headphones");
    case AudioRouteType::bluetoothHeadset:
        return QStringLiteral("bluetooth_audio");
    case AudioRouteType::soundCard:
        return QStringLiteral("speaker_group");
    }
    return {};
}

} // namespace jorvex
