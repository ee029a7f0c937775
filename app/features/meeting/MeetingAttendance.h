#pragma once

#include "core/async/Task.h"

#include <QObject>

namespace jorvex {

class MeetingPageState;

/// The user's own part in the meeting that a page shows: joining, leaving after asking, and the host's end.
/// Each runs alone; while one runs, the page's actions are busy.
class MeetingAttendance : public QObject {
public:
    explicit MeetingAttendance(MeetingPageState& page) : page_(page) {}

    Task<> join();
    /// Asks first, as the host is told that leaving ends the meeting; closes the page afterwards if asked.
    Task<> confirmExit(bool closeAfter);
    Task<> end();
    /// Going away must ask first: the user is in the meeting, or media or a join is under way.
    bool mustConfirmExit() const;

private:
    Task<bool> leave(bool closeAfter);
    void markEnded(const QString& reason);

    MeetingPageState& page_;
    bool exitPromptOpen_ = false;
};

} // namespace jorvex
