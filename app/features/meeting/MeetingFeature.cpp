/*
 * Adds the meeting page's route, the overlay and the hook that starts the event handling when an
 * account opens.
 */
#include "core/router/Features.h"

#include "features/meeting/MeetingEvents.h"

namespace jorvex {

void registerMeetingFeature(Features& features)
{
    // "/meeting/42?chat_id=7" opens the page with meetingId "42" and chatId "7"; the identity
    // "meeting:42" leaves the query out.
    features.router.add("/meeting/:meetingId", [](const Address& address) {
        const auto meetingId = address.parameters["meetingId"];
        return Page{.view = "Jorvex.Meeting/MeetingPage",
                    .arguments = {{"meetingId", meetingId},
                                  {"chatId", address.query["chat_id"]},
                                  {"name", address.query["name"]}},
                    .identity = "meeting:" + meetingId};
    });
    // After the call's, so that the pill floats above the mini call.
    features.overlays << "Jorvex.Meeting/MeetingOverlay";
    features.onAccountOpened("setupMeetingHandlers", [] { meetingEventsProvider(); });
}

} // namespace jorvex
