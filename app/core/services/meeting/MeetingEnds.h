#pragma once

#include "core/async/Coordination.h"
#include "core/state/Container.h"

#include <QHash>

namespace jorvex {

/// The end of each meeting, as the client hears of it: by the meeting's event, or by a detail that shows it
/// ended. What asks the user about a meeting (leaving it, ending it, a host's tool, a join request) closes
/// with it (Page::endsWith), since an answer given after the end would only be refused.
class MeetingEnds : public QObject {
public:
    /// Cancelled once the meeting has ended; already, if it has.
    CancelToken of(const QString& meetingId);
    void end(const QString& meetingId);

private:
    /// A meeting that has ended stays ended, so its token stays cancelled for whatever asks later.
    QHash<QString, CancelToken> ends_;
};

extern const Provider<MeetingEnds> meetingEndsProvider;

} // namespace jorvex
