#pragma once

#include <QString>

namespace jorvex {

/// Opens a person's profile: in the shell's side panel when `inPanel`, else as a page of its own whose
/// address carries the name and, when there is one, the avatar, so that the page shows them at once. A blank
/// id opens nothing, and a blank name is left out, so the page takes the person's own.
void openPersonProfile(const QString& userId, const QString& name, const QString& avatar, bool inPanel);

} // namespace jorvex
