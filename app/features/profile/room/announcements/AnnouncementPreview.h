#pragma once

#include "core/state/Family.h"
#include "core/state/Fetched.h"

namespace jorvex {

/// A group's latest announcement in one line, as its profile's row shows it: the trimmed content, or ""
/// when there is none or it could not be had.
using AnnouncementPreviewEntry = Fetched<QString>;

/// By group id; it goes with its last reader.
extern const Family<AnnouncementPreviewEntry> announcementPreviewProvider;

/// Does nothing when nobody reads the group's preview.
void invalidateAnnouncementPreview(const QString& chatId);

} // namespace jorvex
