#pragma once

#include "support/journey/Journey.h"
#include "support/rtc/AnsweringRooms.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/ServedRooms.h"
#include "tools/devserver/MediaRooms.h"

namespace jorvex {

/// A journey in the real window whose media is scripted: the development server drives a real media server
/// for its rooms and credentials, while each room that the engine enters is an answering room. What the
/// engine asked of a room is kept in its log after the room has gone.
class ScriptedRoomJourney : public Journey {
protected:
    ScriptedRoomJourney() { serveRooms(server.backend().state<devserver::MediaRooms>(), media); }

    /// The room that the engine entered last; it lives only while the engine runs.
    AnsweringRoom& room() { return *rooms_.back(); }

    MediaServerProcess media;
    AnsweringRooms rooms_;
};

} // namespace jorvex
