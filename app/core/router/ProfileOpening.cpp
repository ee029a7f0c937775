#include "core/router/ProfileOpening.h"

#include "core/router/Address.h"
#include "core/router/DesktopSelection.h"
#include "core/router/Router.h"

namespace jorvex {

void openPersonProfile(const QString& userId, const QString& name, const QString& avatar, bool inPanel)
{
    if (inPanel) {
        desktopSelectionProvider().setPanel({.panelType = DesktopPanelType::user,
                                             .targetId = userId,
                                             .targetName = name,
                                             .targetAvatar = avatar});
        return;
    }
    QList<std::pair<QString, QString>> query{{"name", name}};
    if (!avatar.isEmpty())
        query.append({"avatar", avatar});
    appRouterProvider().push(makeAddress({"user", userId}, query));
}

} // namespace jorvex
