/*
 * Collects the error codes that the meeting's current RTC engine reports and turns them into one
 * text about failed devices. The object follows the media session from engine to engine, and a new
 * engine starts with an empty list.
 */
#include "features/meeting/MeetingDeviceProblems.h"

#include "domain/call/CallRules.h"
#include "domain/meeting/MeetingMediaSession.h"

namespace jorvex {

const Provider<MeetingDeviceProblems> meetingDeviceProblemsProvider{
    Lifetime::account, [] { return std::make_unique<MeetingDeviceProblems>(meetingMediaSessionProvider()); }};

MeetingDeviceProblems::MeetingDeviceProblems(MeetingMediaSession& media)
{
    connect(&media, &MeetingMediaSession::engineChanged, this, [this, &media] { follow(media.engine()); });
    follow(media.engine());
}

void MeetingDeviceProblems::follow(RtcEngine* engine)
{
    // Following the same engine again keeps its handler and the codes collected so far.
    if (engine == engine_ && (handler_ || !engine))
        return;
    // The old handler is taken off while engine_ still points to the old engine.
    if (engine_ && handler_)
        engine_->unregisterEventHandler(handler_);
    handler_.reset();
    engine_ = engine;
    if (!codes_.empty()) {
        codes_.clear();
        emit changed();
    }
    if (!engine)
        return;
    handler_ = std::make_shared<RtcEngineEventHandler>();
    // The handler is shared with the engine and may outlive this object, so the guarded pointer is
    // tested first. A code already listed emits nothing.
    handler_->onError = [self = QPointer(this)](int code, const QString&) {
        // The link's own failures are the session's to tell, and others' streams the grid's.
        if (!self || isConnectionError(code) || code == roomErrors::subscriptionFailed ||
            std::ranges::find(self->codes_, code) != self->codes_.end())
            return;
        self->codes_.push_back(code);
        emit self->changed();
    };
    engine->registerEventHandler(handler_);
}

QString MeetingDeviceProblems::text() const
{
    return failedDevicesText(codes_).value_or(QString());
}

} // namespace jorvex
