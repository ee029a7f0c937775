/*
 * Opens a profile either by setting the side panel's selection or by pushing an address, after
 * trimming the id and the name.
 */
#include "core/router/ProfileOpening.h"

#include "core/router/Address.h"
#include "core/router/DesktopSelection.h"
#include "core/router/Router.h"

namespace jorvex {

void openPersonProfile(const QString& userId, const QString& name, const QString& avatar, bool inPanel)
{
    const auto id = userId.trimmed();
    if (id.isEmpty())
        return;
    const auto shownName = name.trimmed();
    if (inPanel) {
        desktopSelectionProvider().setPanel({.panelType = DesktopPanelType::user,
                                             .targetId = id,
                                             .targetName = shownName,
                                             .targetAvatar = avatar});
        return;
    }
    // Only what is known goes into the query: a blank name with an avatar yields "avatar" alone.
    // The panel, in contrast, is given the empty name as it is.
    QList<std::pair<QString, QString>> query;
    if (!shownName.isEmpty())
        query.append({"name", shownName});
    if (!avatar.isEmpty())
        query.append({"avatar", avatar});
    appRouterProvider().push(makeAddress({"user", id}, query));
}

} // namespace jorvex
