#include "core/services/meeting/MeetingEnds.h"

namespace jorvex {

const Provider<MeetingEnds> meetingEndsProvider{Lifetime::account};

CancelToken MeetingEnds::of(const QString& meetingId)
{
    return ends_[meetingId];
}

void MeetingEnds::end(const QString& meetingId)
{
    if (!meetingId.isEmpty())
        ends_[meetingId].cancel();
}

} // namespace jorvex
