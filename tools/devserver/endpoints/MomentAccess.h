#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Moments.h"

// What the moment family shares with the others: which post a caller may see.
namespace jorvex::devserver {

/// The post of that id if the caller may see it; refused as if there were none otherwise.
Moment& visibleMoment(Request& request, const QString& id);
/// Whether the viewer may see the post, by its audience, the friend relation, blocks and what they hid.
bool momentVisibleTo(Request& request, const Moment& moment, const QString& viewerId);
/// The post in its wire form, as the caller sees it.
QJsonObject momentReply(Request& request, const Moment& moment);

} // namespace jorvex::devserver
