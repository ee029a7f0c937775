#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// Ties the window, the tray, the shortcuts, the toasts and the tones to the session and the inbox.
void registerDesktopFeature(Features& features);

} // namespace jorvex
