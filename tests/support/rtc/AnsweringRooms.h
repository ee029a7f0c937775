#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "support/rtc/AnsweringRoom.h"

#include <deque>
#include <memory>
#include <vector>

namespace jorvex {

/// While it lives, every room that an engine enters is an answering room. It keeps the rooms, each valid
/// while its engine runs, and their logs, which outlive them.
class AnsweringRooms {
public:
    AnsweringRooms()
    {
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
            room->answers = answers;
            made_.push_back(room.get());
            return room;
        });
    }
    ~AnsweringRooms() { RtcEngine::setBackendFactory({}); }
    AnsweringRooms(const AnsweringRooms&) = delete;
    AnsweringRooms& operator=(const AnsweringRooms&) = delete;

    /// How many rooms were entered so far.
    std::size_t size() const { return made_.size(); }
    /// The room entered last.
    AnsweringRoom* back() const { return made_.back(); }

    /// Whether rooms made from now on answer an entry.
    bool answers = true;
    /// What each room was asked, in the order of the rooms.
    std::deque<std::shared_ptr<QStringList>> logs;

private:
    std::vector<AnsweringRoom*> made_;
};

} // namespace jorvex
