#include "core/async/Clock.h"
#include "domain/call/CallRules.h"
#include "domain/call/CallSignalGuard.h"
#include "features/meeting/MeetingEvents.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

/// A call or meeting event as the socket hands it over, and the call grants that the server answers with.
void fuzz(const QByteArray& input)
{
    const auto frame = QJsonDocument::fromJson(input).object();
    const auto signal = decodeCallSignal(frame);
    if (const auto text = callIdFromPushData(signal.data)) {
        promise(!text->isEmpty() && *text == text->trimmed(), "a call id is trimmed text");
        // However a late event spells the id, a call that ended never rings again.
        CallSignalGuard guard;
        guard.markTerminal(' ' + *text + '\n');
        promise(guard.isTerminal(*text) && !guard.beginIncoming(*text), "an ended call stays ended");
    } else {
        promise(!signal.callId, "no call id is read from an event that names none");
    }
    const auto records = decodeCallRecords(signal.data["records"].toString(), Clock::now());
    promise(records.size() <= 64, "at most 64 calls are remembered");

    const CallGrant grant(Json(signal.data));
    const auto expiry = rtcCredentialExpiry(signal.data["expires_at"]);
    promise(!expiry.isValid() || expiry.timeSpec() == Qt::UTC, "an expiry is in UTC");
    callTextOf(Json(signal.data["channel_name"]));

    promise(!meetingInvitationText(Json(frame)).isEmpty(), "an invitation always says something");
}

} // namespace jorvex
