/*
 * Feeds synthetic tones to hearing() and checks that the pitch survives short silences, that pure
 * silence gives 0, and that loudness is measured as the root mean square.
 */
#include "support/rtc/Listening.h"

#include <cmath>

namespace jorvex {
namespace {

/// A second of a tone at 48 kHz, with the stretches in `gaps` (start and length in milliseconds) silent.
std::vector<qint16> tone(double frequency, const std::vector<std::pair<int, int>>& gaps = {})
{
    std::vector<qint16> samples(48000);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = qint16(3000 * std::sin(2 * M_PI * frequency * double(index) / 48000));
    // At 48 samples per millisecond, the gap {480, 40} clears 1920 samples from index 23040 on.
    for (const auto& [start, length] : gaps)
        std::fill_n(samples.begin() + start * 48, length * 48, qint16(0));
    return samples;
}

TEST(Listening, ATonePlayedWithTheGapsOfALoadedMachineIsHeardAtItsPitch)
{
    const struct {
        const char* name;
        std::vector<qint16> samples;
        double frequency;
    } cases[] = {
        {"whole", tone(440), 440},
        {"with gaps", tone(660, {{100, 30}, {480, 40}, {800, 25}}), 660},
        {"silent", tone(440, {{0, 1000}}), 0},
    };
    for (const auto& [name, samples, frequency] : cases)
        EXPECT_NEAR(hearing(samples).frequency, frequency, 1) << name;
    // A sine's root mean square is its peak over √2, here about 2121.
    EXPECT_NEAR(hearing(tone(440)).rms, 3000 / std::sqrt(2), 10);
}

} // namespace
} // namespace jorvex
