#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

/// A group that is larger than a page of members: the owner, the given members, then people made up for it
/// ("hiker001", "hiker002", ...) until it has `size` members. The made-up people cannot sign in.
Chat& addCrowdGroup(Backend& backend, const QString& name, const QString& ownerId,
                    const QStringList& memberIds, int size);

} // namespace jorvex::devserver
