/*
 * Opens the sheets for a new group and a new channel without waiting for a result.
 */
#pragma once

#include "core/router/Router.h"

namespace jorvex {

inline void showCreateGroupSheet()
{
    appRouterProvider().show(sheetPage("Jorvex.Inbox/CreateGroupSheet"));
}

inline void showCreateChannelSheet()
{
    appRouterProvider().show(sheetPage("Jorvex.Inbox/CreateChannelSheet"));
}

} // namespace jorvex
