#include "core/services/media/video/ShortStream.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

/// What any process of the machine may send to the video relay.
void fuzz(const QByteArray& input)
{
    const auto request = parsePlayerRequest(input);
    for (const qint64 total : {0, 1, 1'000'000}) {
        if (const auto range = requestedRange(request.headers.value("range"), total))
            promise(range->start >= 0 && range->start <= range->end && range->end < total,
                    "a range lies in the clip");
    }
}

} // namespace jorvex
