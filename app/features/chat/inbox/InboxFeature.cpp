/*
 * Registers the desktop's messages destination and the "/create-group" page, which receives the
 * "member" query value as its initialMemberId.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerInboxFeature(Features& features)
{
    features.router.addDestination(DesktopDestination::messages, {"Jorvex.Inbox/ChatPage"});
    features.router.add("/create-group", [](const Address& address) {
        return Page{"Jorvex.Inbox/CreateGroupPage", {{"initialMemberId", address.query.value("member")}}};
    });
}

} // namespace jorvex
