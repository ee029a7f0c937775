#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// Shows the service's announcements to all its users over whatever screen is open.
void registerAnnouncementFeature(Features& features);

} // namespace jorvex
