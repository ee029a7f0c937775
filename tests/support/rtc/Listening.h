#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace jorvex {

/// The dominant frequency of what a sound server's sink plays, measured over a second, and its level.
struct Heard {
    double frequency = 0;
    double rms = 0;
};
Heard listenTo(const QString& sink);
/// The amplitude of each of these frequencies in a second of what the sink plays, so that several tones
/// can be told apart in a mix.
std::vector<double> toneLevels(const QString& sink, const std::vector<double>& frequencies);

/// Which of the simple test pictures the frame shows: "smpte" for the colour bars, "ball" for a light
/// ball on black, or "other".
QString pictureKind(const QImage& frame);

} // namespace jorvex
