#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Moments.h"

// What the moment family shares with the others: which post a caller may see.
namespace jorvex::devserver {

/// The post of that id if the caller may see it; refused as if there were none otherwise.
Moment& visibleMoment(Request& request, const QString& id);

} // namespace jorvex::devserver
