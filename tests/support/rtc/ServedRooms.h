#pragma once

#include "support/Testing.h"
#include "support/rtc/MediaServerProcess.h"
#include "tools/devserver/MediaRooms.h"

namespace jorvex {

/// Puts the development server's rooms on this media server, and waits until it answers for them.
inline void serveRooms(devserver::MediaRooms& rooms, const MediaServerProcess& media)
{
    rooms.configure(media.url(), media.tokenSecret(), media.roomKey());
    waitUntil([&] { return rooms.available(); }, 10s);
}

} // namespace jorvex
