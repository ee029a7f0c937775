#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

struct Meeting {
    QString id;
    QString chatId;
    QString hostId;
    QString title;
    /// "video" or "voice".
    QString type = QStringLiteral("video");
    bool active = true;
    QDateTime startTime;
};

/// Meetings last until the server stops.
struct Meetings {
    static constexpr auto section = "meetings";
    std::list<Meeting> all;
};

/// What a phone does, since the desktop client creates no meeting. Nobody is told.
Meeting& startMeeting(Backend& backend, const QString& chatId, const QString& hostId, const QString& title);

} // namespace jorvex::devserver
