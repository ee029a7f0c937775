/*
 * Shows the account's signed-in devices, this one apart from the rest, and ends their sessions.
 * The records live in the shared sessions controller; its changed signal leads to apply(), which
 * rebuilds devices_, current_ and the rows from them. Ending a session asks first, calls the
 * server and then tells the controller, so the rows change through apply() and not by hand. The
 * flags ending_, loggingOut_ and refreshing_ each keep their own action from running twice, and
 * coroutines compare the user id after a wait where the account matters.
 */
#include "features/settings/devices/DevicesPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/i18n/RelativeTime.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/DeviceService.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Log.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

QString sessionError()
{
    return localized("operation_failed_retry");
}

/// Signing this device out ends the page with the account; what follows is no task of the page's.
Task<> signOutHere()
{
    // Waited for first, so the login page opens only after the sign-out call has finished.
    co_await authServiceProvider().signOutDevice();
    appRouterProvider().go("/login");
}

} // namespace

QString deviceLastActiveText(const QDateTime& lastActive, const QDateTime& now, AppLanguage language)
{
    // With these options a device seen three minutes ago still reads as just now. The text is
    // relative to the moment apply() ran and does not age until the rows are made again.
    return relativeTime(lastActive, now,
                        {.justNowBelow = std::chrono::minutes(5), .weeks = false, .spacedInChinese = true},
                        language);
}

void DevicesPageState::start()
{
    localName_ = deviceServiceProvider().getDeviceName();
    connect(sessions_.get(), &DesktopSessionsController::changed, this, &DevicesPageState::apply);
    // The rows' texts are made here, so they follow the language by being made again.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &DevicesPageState::apply);
    // A list the controller already holds is shown at once, and the refresh then brings it up to
    // date. Without one, apply() leaves the page loading until changed arrives.
    apply();
    if (sessions_->sessions())
        sessions_->refresh();
}

void DevicesPageState::apply()
{
    const auto& records = sessions_->sessions();
    if (!records) {
        loading_ = true;
        emit changed();
        return;
    }
    try {
        // Collected in a local list, so one unreadable record throws before devices_ is touched
        // and the previous devices and rows stay on view.
        QList<DeviceInfo> devices;
        for (const Json record : *records)
            devices.append(DeviceInfo::fromJson(record));
        devices_ = dedupeDevices(devices);
    } catch (const std::exception& error) {
        logLine("Settings") << "Unreadable device list:" << error.what();
        loading_ = false;
        emit changed();
        return;
    }
    current_.reset();
    const auto thisDevice = deviceServiceProvider().getDeviceId();
    for (const auto& device : devices_) {
        // The server's isCurrent mark wins over a matching device id. If the first entry matches
        // by id and the third is marked, current_ is first set to the first and then replaced by
        // the third, where the search stops. With neither, current_ stays empty and every device
        // gets a row.
        if (device.isCurrent || (!current_ && device.deviceId == thisDevice)) {
            current_ = device;
            if (device.isCurrent)
                break;
        }
    }
    QList<DeviceRow> rows;
    // Read once, so all rows measure their age from the same moment.
    const auto now = Clock::now();
    for (const auto& device : devices_) {
        // This device has its own card, fed by currentTitle() and currentSubtitle().
        if (current_ && device.deviceId == current_->deviceId)
            continue;
        const auto ip = device.ip.isEmpty() ? pickText("未知IP", "未知 IP", "Unknown IP") : device.ip;
        rows.append({device.deviceId,
                     device.deviceName.isEmpty() ? deviceTypeName(device.deviceType) : device.deviceName,
                     ip + " · " + deviceLastActiveText(device.lastActive, now),
                     deviceTypeIcon(device.deviceType)});
    }
    rows_.assign(rows);
    loading_ = false;
    emit changed();
}

QString DevicesPageState::currentTitle() const
{
    if (current_ && !current_->deviceName.isEmpty())
        return current_->deviceName;
    // Until the list has named this device, the name read locally in start() stands in.
    return localName_.isEmpty() ? "Windows" : localName_;
}

QString DevicesPageState::currentSubtitle() const
{
    QStringList parts{buildInfo::version(), "Windows"};
    if (current_ && !current_->ip.isEmpty())
        parts.append(current_->ip);
    // An empty version would otherwise leave a separator with nothing before it.
    parts.removeAll({});
    return parts.join(" · ");
}

Task<> DevicesPageState::endSessions(QString deviceId)
{
    // An empty id means all other devices. The current device's own id is turned away, since
    // leaving here goes through runLogout().
    if (ending_ || (current_ && deviceId == current_->deviceId && !deviceId.isEmpty()))
        co_return;
    const auto device = std::ranges::find(devices_, deviceId, &DeviceInfo::deviceId);
    if (!deviceId.isEmpty() && device == devices_.end())
        co_return;
    // Set before the question opens, so a second request cannot put another dialog on top.
    ending_ = true;
    emit changed();
    const auto owner = auth_.userId();
    // Copied before the first wait: apply() may replace devices_ while the dialog is open, and the
    // iterator would then point into a list that is gone. It is read only for a non-empty id,
    // which was found above.
    const auto name = deviceId.isEmpty()             ? QString()
                      : device->deviceName.isEmpty() ? deviceTypeName(device->deviceType)
                                                     : device->deviceName;
    const bool confirmed = co_await confirmSetting(
        deviceId.isEmpty() ? Confirmation{.title = localized("terminate_all_other_devices"),
                                          .message = localized("confirm_terminate_all"),
                                          .confirmLabel = localized("terminate_all"),
                                          .destructive = true}
                           : Confirmation{.title = localized("terminate_device_session"),
                                          .message = pickText("确定要终止 " + name + " 的会话吗？",
                                                              "確定要終止 " + name + " 的工作階段嗎？",
                                                              "End the session for " + name + "?"),
                                          .confirmLabel = localized("terminate"),
                                          .destructive = true});
    // A yes given after the account changed is dropped, as the request would run in the new
    // session.
    if (!confirmed || auth_.userId() != owner) {
        ending_ = false;
        co_return emit changed();
    }
    auto& api = apiClientProvider();
    const auto response = deviceId.isEmpty() ? co_await api.post("user/devices/terminate-others")
                                             : co_await api.remove(ApiPath("user/devices") / deviceId);
    // Cleared before the account is compared, so the page does not stay busy on that early return.
    ending_ = false;
    emit changed();
    if (auth_.userId() != owner)
        co_return;
    if (!response.isSuccess())
        co_return AppSnackBar::plain(sessionError());
    // The missing id mirrors the empty deviceId: all but this device. The second argument tells
    // which one that is, from the list if it was found there and from the device service
    // otherwise.
    sessions_->removed(deviceId.isEmpty() ? std::nullopt : std::optional(deviceId),
                       current_ ? current_->deviceId : deviceServiceProvider().getDeviceId());
    AppSnackBar::plain(deviceId.isEmpty()
                           ? localized("all_devices_terminated")
                           : pickText("已终止该设备会话", "已終止該裝置工作階段", "Device session ended"));
}

Task<> DevicesPageState::runLogout()
{
    if (loggingOut_)
        co_return;
    const bool confirmed = co_await confirmSetting({.title = localized("confirm_logout"),
                                                    .message = localized("logout_hint"),
                                                    .confirmLabel = localized("logout"),
                                                    .destructive = true});
    // Checked again because the flag is set only after the answer, so two questions may have been
    // open and both confirmed.
    if (!confirmed || loggingOut_)
        co_return;
    loggingOut_ = true;
    emit changed();
    // Started without waiting, as a free function that uses nothing of this page, which may be
    // gone before the sign-out ends.
    signOutHere();
}

Task<> DevicesPageState::runRefresh()
{
    if (refreshing_)
        co_return;
    // Covers only a refresh asked for by hand; the one begun in start() does not set it.
    refreshing_ = true;
    emit changed();
    co_await sessions_->refresh();
    refreshing_ = false;
    emit changed();
}

Task<> DevicesPageState::runOfferEnd(QString deviceId, QPointF position)
{
    if (ending_)
        co_return;
    const auto choice =
        co_await showContextMenu(position, {{"terminate", localized("terminate"), "delete", true}});
    // endSessions() looks at ending_ again, since another ending may have begun while the menu was
    // open, and it still asks for confirmation.
    if (choice == "terminate")
        co_await endSessions(deviceId);
}

} // namespace jorvex
