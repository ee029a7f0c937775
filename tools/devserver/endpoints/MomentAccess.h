#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex::devserver {

/// Whether the viewer may see the post, by its audience, the friend relation, blocks and what they hid.
bool momentVisibleTo(Request& request, const Moment& moment, const QString& viewerId);
/// The post in its wire form, as the caller sees it.
QJsonObject momentReply(Request& request, const Moment& moment);

} // namespace jorvex::devserver
