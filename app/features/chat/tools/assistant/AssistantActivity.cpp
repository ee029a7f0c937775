/*
 * Guards a single busy flag: begin() claims it, update() reports progress, and end() clears both.
 */
#include "features/chat/tools/assistant/AssistantActivity.h"

#include <algorithm>

namespace jorvex {

bool AssistantActivity::begin()
{
    if (busy_)
        return false;
    busy_ = true;
    progress_.reset();
    emit changed();
    return true;
}

void AssistantActivity::end()
{
    busy_ = false;
    progress_.reset();
    emit changed();
}

void AssistantActivity::update(qint64 done, qint64 total)
{
    // 3 of 4 bytes give 0.75; a count beyond the total stays at 1.
    progress_ = total < 1 ? std::nullopt : std::optional(std::clamp(double(done) / double(total), 0.0, 1.0));
    emit changed();
}

} // namespace jorvex
