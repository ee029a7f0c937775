#include "features/meeting/MeetingFeature.h"

#include "features/meeting/MeetingEvents.h"

namespace jorvex {

void registerMeetingFeature(Features& features)
{
    features.onAccountOpened("setupMeetingHandlers", [] { meetingEventsProvider(); });
}

} // namespace jorvex
