#pragma once

#include <QImage>
#include <QString>

namespace jorvex {

/// The dominant frequency of what a sound server's sink plays, measured over a second, and its level.
struct Heard {
    double frequency = 0;
    double rms = 0;
};
Heard listenTo(const QString& sink);

/// Which of the simple test pictures the frame shows: "smpte" for the colour bars, "ball" for a light
/// ball on black, or "other".
QString pictureKind(const QImage& frame);

} // namespace jorvex
