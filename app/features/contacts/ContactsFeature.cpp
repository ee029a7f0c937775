/*
 * Registers the contacts destination and its paths with the router, and offers three of the same
 * pages as desktop panels. A panel page differs from its path page only by the "embedded"
 * argument, which ContactsHubPageState reads to choose between panel and route navigation.
 */
#include "core/router/Features.h"

namespace jorvex {
namespace {

// Takes the page by value, so setting "embedded" leaves the caller's page unmarked.
Page inPanel(Page page)
{
    page.arguments.insert("embedded", true);
    return page;
}

Page hub(const QString& kind)
{
    return {.view = "Jorvex.Contacts/ContactsHubPage", .arguments = {{"kind", kind}}};
}

} // namespace

void registerContactsFeature(Features& features)
{
    auto& router = features.router;
    router.addDestination(DesktopDestination::contacts, {"Jorvex.Contacts/ContactsPage"});

    router.add("/contacts/new-friends", hub("friendRequests"));
    router.add("/contacts/groups", hub("groups"));
    const Page finder{"Jorvex.Contacts/NewContactPage"};
    router.add("/search-users", finder);
    router.add("/contacts/new", finder);
    router.add("/contacts/broadcast", Page{"Jorvex.Contacts/BroadcastPage"});

    router.addPanel(DesktopPanelType::friendRequests,
                    [](const DesktopProfileInfo&) { return inPanel(hub("friendRequests")); });
    router.addPanel(DesktopPanelType::contactGroups,
                    [](const DesktopProfileInfo&) { return inPanel(hub("groups")); });
    // finder is captured by copy because it is a local that ends with this function.
    router.addPanel(DesktopPanelType::searchUsers,
                    [finder](const DesktopProfileInfo&) { return inPanel(finder); });
}

} // namespace jorvex
