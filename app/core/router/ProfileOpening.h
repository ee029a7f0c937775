#pragma once

#include <QString>

namespace jorvex {

/// Opens a person's profile: in the shell's side panel when `inPanel`, else as a page of its own whose
/// address carries the name and, when there is one, the avatar, so that the page shows them at once.
void openPersonProfile(const QString& userId, const QString& name, const QString& avatar, bool inPanel);

} // namespace jorvex
