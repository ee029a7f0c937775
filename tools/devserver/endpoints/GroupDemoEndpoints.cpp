#include "tools/devserver/CrowdGroup.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {

void addGroupDemoEndpoints(Routes& routes)
{
    // A group whose members fill more than two pages, owned by alice.
    routes.demo([](Backend& backend) {
        auto& accounts = backend.accounts();
        auto& club = addCrowdGroup(backend, "Trail Club", accounts.named("alice").uuid,
                                   {accounts.named("bob").uuid, accounts.named("carol").uuid}, 450);
        club.description = "Everyone who has walked with us.";
        club.member(accounts.named("bob").uuid).role = Role::admin;
    });
}

} // namespace jorvex::devserver
