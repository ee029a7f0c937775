#include "features/moments/MomentsPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/Address.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

MomentsPageState::MomentsPageState(QObject* parent)
    : PageState(parent), notifier_(momentProvider()), ownId_(authServiceProvider().userId())
{
}

void MomentsPageState::start()
{
    embedded_ = argument<bool>("embedded");
    connect(&notifier_, &MomentNotifier::changed, this, &PageState::changed);
    notifier_.initialize();
    notifier_.markViewed();
}

void MomentsPageState::openAuthor(const QString& momentId)
{
    const auto moment = notifier_.find(momentId);
    if (!moment || moment->userId.trimmed().isEmpty())
        return;
    QList<std::pair<QString, QString>> query;
    if (!moment->userName.trimmed().isEmpty())
        query.append({"name", moment->userName.trimmed()});
    if (!moment->avatar().isEmpty())
        query.append({"avatar", moment->avatar()});
    router().push(makeAddress({"user", moment->userId.trimmed()}, query));
}

} // namespace jorvex

namespace jorvex {

Task<> MomentsPageState::compose()
{
    const auto settings = co_await systemSettingsServiceProvider().getSettings(true);
    if (!settings.enableMomentPost) {
        AppSnackBar::info(localized("moment_posting_disabled"));
        co_return;
    }
    openPanel(DesktopPanelType::momentPublish, "publish", "/moments/publish");
}

void MomentsPageState::openPanel(DesktopPanelType type, const QString& key, const QString& address)
{
    if (embedded_)
        desktopSelectionProvider().setPanel({.panelType = type, .targetId = key});
    else
        router().push(address);
}

} // namespace jorvex
