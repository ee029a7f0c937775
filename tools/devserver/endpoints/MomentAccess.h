#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Moments.h"

// What the moment families share: which posts a caller may see, and how a post is written out.
namespace jorvex::devserver {

/// Whether the viewer may see the post: its author always; anyone else only once it is published, when the
/// audience takes them in, while neither blocks the other, and while the viewer has hidden neither the post
/// nor its author.
bool canSeeMoment(Request& request, const Moment& moment, const QString& viewerId);
/// The post of that id if the caller may see it; refused as if there were none otherwise.
Moment& visibleMoment(Request& request, const QString& id);

/// Who wrote a post, comment or like, in its wire form.
QJsonObject authorFields(Request& request, const QString& userId);
/// The post in its wire form, as the caller sees it.
QJsonObject momentJson(Request& request, const Moment& moment);

} // namespace jorvex::devserver
