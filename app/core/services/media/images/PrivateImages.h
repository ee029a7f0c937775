#pragma once

#include "core/services/media/MediaSession.h"

namespace jorvex {

/// The bytes of a private picture: from the user's own original, from a replica, or from the API host,
/// which need only confirm a picture that this session has already seen. Loads of one picture are shared.
Task<QByteArray> imageBytes(QString reference, MediaSessionRef session);

} // namespace jorvex
