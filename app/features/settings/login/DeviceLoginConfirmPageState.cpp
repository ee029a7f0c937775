/*
 * Loads the ticket of a scanned code and, when the user agrees, confirms it with the server.
 * start() takes the token first, because both requests put it in their path; load() fills the
 * ticket from which the device's name, type and address are read, and runConfirm() posts the
 * approval and closes the page. A failure of either request ends up as text in error_.
 */
#include "features/settings/login/DeviceLoginConfirmPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/services/device_sessions/DesktopSessionsController.h"

namespace jorvex {
namespace {

const FallbackTexts loadFailed{"获取登录信息失败", "取得登入資訊失敗", "Failed to get login info"};
const FallbackTexts confirmFailed{"确认登录失败", "確認登入失敗", "Login confirmation failed"};

} // namespace

QString desktopDeviceTypeText(const QString& type)
{
    const auto kind = type.toLower();
    if (kind == "windows")
        return pickText("Windows 设备", "Windows 裝置", "Windows Device");
    if (kind == "macos")
        return pickText("Mac 设备", "Mac 裝置", "Mac Device");
    if (kind == "linux")
        return pickText("Linux 设备", "Linux 裝置", "Linux Device");
    return pickText("桌面设备", "桌面裝置", "Desktop Device");
}

void DeviceLoginConfirmPageState::start()
{
    token_ = argument("token");
    load();
}

QString DeviceLoginConfirmPageState::deviceName() const
{
    const auto name = ticket_["device_name"].text().trimmed();
    return name.isEmpty() ? deviceType() : name;
}

bool DeviceLoginConfirmPageState::isKnownDesktop() const
{
    // These are the kinds that desktopDeviceTypeText() names one by one, so a kind added there
    // belongs here too.
    static const QStringList desktops{"windows", "macos", "linux"};
    return desktops.contains(ticket_["device_type"].text().toLower());
}

Task<> DeviceLoginConfirmPageState::load()
{
    loading_ = true;
    error_.clear();
    emit changed();
    // The token is a segment of the path, which the log shows only as "*".
    const auto response =
        co_await apiClientProvider().get(ApiPath("auth/qr-login/status") / token_, {.fresh = true});
    if (response.isSuccess() && response.data.isObject()) {
        ticket_ = response.data;
        const auto status = ticket_["status"].value();
        // An answer without a status counts as expired, not as waiting. The variant also turns a
        // status that is not a string into text, so the number 2 reads "2".
        status_ = status.isNull() || status.isUndefined() ? "expired" : status.toVariant().toString();
    } else {
        error_ = localizeServerMessage(response.message, loadFailed);
    }
    loading_ = false;
    emit changed();
}

Task<> DeviceLoginConfirmPageState::runConfirm()
{
    if (confirming_)
        co_return;
    confirming_ = true;
    error_.clear();
    emit changed();
    const auto response = co_await apiClientProvider().post(ApiPath("auth/qr-login/confirm") / token_);
    if (response.isSuccess()) {
        desktopLoginRefreshProvider().noteApproval();
        // The user may have moved on during the request, and a page that is no longer current is
        // not closed from here.
        if (entry().isCurrent())
            close(true);
        // confirming_ stays true after a success, so this page cannot send a second approval.
        co_return;
    }
    error_ = localizeServerMessage(response.message, confirmFailed);
    confirming_ = false;
    emit changed();
}

} // namespace jorvex
