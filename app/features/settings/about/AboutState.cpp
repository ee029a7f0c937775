/*
 * Supplies the texts of the about pages and runs the check for an update. The name and the version
 * line follow the settings, whose signal is passed on as the page's own; the version itself comes
 * from the build. check() guards against a second run and reports failure, while offerUpdate()
 * fetches, compares and asks.
 */
#include "features/settings/about/AboutState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/AppVersion.h"
#include "core/utils/BuildInfo.h"
#include "features/settings/about/ReleaseManifest.h"
#include "shared/views/prompts/Prompts.h"

#include <QDesktopServices>

namespace jorvex {

QString aboutVersionLine(const QString& version, const QString& buildNumber)
{
    // "2.3.0" with build "45" gives "v2.3.0 (45)"; an empty build number gives "v2.3.0".
    return 'v' + version + (buildNumber.isEmpty() ? QString() : " (" + buildNumber + ')');
}

void AboutState::start()
{
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
}

QString AboutState::versionLine() const
{
    // Loading is tested first, so a failure shows only once isLoaded() is true.
    if (!isLoaded())
        return localized("loading");
    return hasFailed() ? QStringLiteral("v--") : version();
}

QString AboutState::version()
{
    return aboutVersionLine(buildInfo::version(), buildInfo::buildNumber());
}

QString AboutState::copyright() const
{
    // Both places are filled by one call of arg(), so a "%1" within the name would stay as it is
    // and not be replaced in its turn.
    return pickText("© %1 %2 版权所有", "© %1 %2 版權所有", "© %1 %2. All rights reserved.")
        .arg(QString::number(Clock::now().date().year()), name());
}

Task<> AboutState::check()
{
    // Reads the old flag and sets it in one step: a call during a running check leaves here,
    // without a signal or a message.
    if (std::exchange(checking_, true))
        co_return;
    emit changed();
    if (!co_await offerUpdate())
        AppSnackBar::plain(pickText("检查更新失败，请稍后重试", "檢查更新失敗，請稍後重試",
                                    "Could not check for updates. Please try again."));
    checking_ = false;
    emit changed();
}

Task<bool> AboutState::offerUpdate()
{
    const auto announced = co_await fetchAnnouncedVersion(this);
    if (!announced)
        co_return false;
    // Zero or less means that the announced version is the same or older, which also counts as a
    // check that went well.
    if (compareAppVersionOrder(*announced, runningVersion()) < 1) {
        AppSnackBar::plain(pickText("已是最新版本", "已是最新版本", "You’re up to date"));
        co_return true;
    }
    const bool wanted = co_await confirm({.title = pickText("发现新版本", "發現新版本", "Update available"),
                                          .message = *announced,
                                          .confirmLabel = pickText("前往下载", "前往下載", "Download"),
                                          .cancelLabel = localized("later")});
    // Declining is no failure. Only an address that could not be opened gives false here, and
    // check() then shows its failure message.
    co_return !wanted || QDesktopServices::openUrl(QUrl(appUpdateAddress()));
}

} // namespace jorvex
