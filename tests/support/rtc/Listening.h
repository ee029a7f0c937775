#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace jorvex {

/// The dominant frequency of what a sound server's sink plays, measured over a second, and its level.
struct Heard {
    double frequency = 0;
    double rms = 0;
};
Heard listenTo(const QString& sink);
/// How long a test listens for a tone to come through, or to stop: on a loaded machine the connections that
/// carry it may take as long to be made as an entry.
constexpr std::chrono::seconds soundWait{30};
/// The same of samples at 48 kHz.
Heard hearing(const std::vector<qint16>& samples);
/// The amplitude of each of these frequencies in a second of what the sink plays, so that several tones
/// can be told apart in a mix.
std::vector<double> toneLevels(const QString& sink, const std::vector<double>& frequencies);
/// Waits until the sink's mix holds each tone of `present` and none of `absent`; if it never does, the
/// failure lists the levels it last measured.
::testing::AssertionResult playsOnly(const QString& sink, const std::vector<double>& present,
                                     const std::vector<double>& absent);

/// Which of the simple test pictures the frame shows: "smpte" for the colour bars, "ball" for a light
/// ball on black, or "other".
QString pictureKind(const QImage& frame);

} // namespace jorvex
