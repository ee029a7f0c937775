#include "fuzz/Fuzzing.h"
#include "shared/emoji/LottieLibrary.h"

namespace jorvex {

/// An animation's JSON, played as a sticker plays it, for a few frames.
void fuzz(const QByteArray& input)
{
    constexpr int pixels = 48;
    const auto frames = drawLottie(input, "fuzz", pixels, 3);
    for (const auto& image : frames.images)
        promise(!image.isNull() && image.width() <= pixels && image.height() <= pixels,
                "a frame fits the sticker's square");
    promise(frames.images.isEmpty() || frames.period.count() > 0, "an animation that plays moves on");
}

} // namespace jorvex
