#pragma once

#include "core/async/Clock.h"

#include <QByteArray>

namespace jorvex {

/// The length of an m4a file's sound track; nothing without one, without media data, or above six minutes.
std::optional<Duration> recordedM4aDuration(QByteArrayView bytes);

/// Raises a quiet WAV file of 16-bit samples to a speaking level, without clipping. Anything else is
/// returned as it is.
QByteArray liftQuietVoice(QByteArray wav);

} // namespace jorvex
