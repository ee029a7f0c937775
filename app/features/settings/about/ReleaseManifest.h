#pragma once

#include "core/network/HttpTransport.h"

namespace jorvex {

/// The version that a release manifest announces for this application, such as "2.3.0+45"; nothing when it
/// describes anything else.
std::optional<QString> announcedVersion(const QByteArray& manifest);

/// Reads the manifest from the product web site, over a connection of its own that ends with the owner.
Task<std::optional<QString>> fetchAnnouncedVersion(const QObject* owner);

} // namespace jorvex
