#include "features/moments/MomentsPageState.h"

#include "core/router/Address.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

MomentsPageState::MomentsPageState(QObject* parent)
    : PageState(parent), notifier_(momentProvider()), ownId_(authServiceProvider().userId())
{
}

void MomentsPageState::start()
{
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
