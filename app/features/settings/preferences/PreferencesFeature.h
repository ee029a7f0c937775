#pragma once

#include "core/router/Features.h"

namespace jorvex {

/// The pages that tune the app on this device: chat appearance, notifications, storage, stickers, help.
void registerPreferencesFeature(Features& features);

} // namespace jorvex
