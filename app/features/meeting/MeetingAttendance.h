#pragma once

#include "core/async/Coordination.h"

#include <QObject>

#include <functional>

namespace jorvex {

class MeetingService;
class MeetingSessionService;
class MeetingMediaSession;

/// What the user's own part in a meeting needs of the page that shows it.
struct MeetingAttendancePage {
    std::function<QString()> meetingId;
    std::function<bool()> isHost;
    /// The detail lists the user as joined in the active meeting.
    std::function<bool()> joined;
    /// The page's one meeting request at a time, which the host's tools share.
    std::function<bool()> isBusy;
    std::function<void(bool)> setBusy;
    /// Shows the meeting as ended at once, before a reload confirms it.
    std::function<void(QString endReason)> showEnded;
    std::function<Task<>(bool silent)> reload;
    /// Reads the detail until a read that began after the last change of the user's standing answers, again
    /// after each failure, up to the longest pause.
    std::function<Task<>()> readStanding;
    /// The server has answered a request that changes the user's standing in the meeting (a join, a leave,
    /// an end): a read of the detail that began before may have been answered before that change, and shows
    /// nothing of it.
    std::function<void()> standingChanged;
    std::function<void()> close;
    /// The end of the meeting, with which what the page asks about it closes unanswered.
    std::function<CancelToken()> end;
};

/// The user's own part in the meeting that a page shows: joining, leaving after asking, and the host's end.
/// Each runs alone; while one runs, the page's actions are busy.
class MeetingAttendance : public QObject {
public:
    MeetingAttendance(MeetingService& meetings, MeetingSessionService& session, MeetingMediaSession& media,
                      MeetingAttendancePage page)
        : meetings_(meetings), session_(session), media_(media), page_(std::move(page))
    {
    }

    /// The join action runs, with the media it starts and the read of the detail that shows what it did.
    bool isJoining() const { return joining_; }
    /// The join action enters the room itself: a detail read meanwhile starts or stops no media.
    bool drivesMedia() const { return drivesMedia_; }
    Task<> join();
    /// Asks first, as the host is told that leaving ends the meeting; closes the page afterwards if asked.
    Task<> confirmExit(bool closeAfter);
    Task<> end();
    /// Going away must ask first: the user is in the meeting, or media or a join is under way.
    bool mustConfirmExit() const;

private:
    Task<bool> leave(bool closeAfter);
    /// Reads the detail after a request; one that `changed` the user's standing, until a read answers.
    Task<> readWhatItDid(bool changed);
    void setBusy(bool busy, bool joining = false);

    MeetingService& meetings_;
    MeetingSessionService& session_;
    MeetingMediaSession& media_;
    MeetingAttendancePage page_;
    bool joining_ = false;
    bool drivesMedia_ = false;
    bool exitPromptOpen_ = false;
};

} // namespace jorvex
