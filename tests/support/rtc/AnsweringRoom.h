#pragma once

#include "support/rtc/ScriptedRoom.h"

#include <QTimer>

#include <memory>

namespace jorvex {

/// A room that enters and leaves as a media server would, on a later turn. What it was asked outlives it,
/// in a log that the test keeps.
class AnsweringRoom : public ScriptedRoom {
public:
    explicit AnsweringRoom(std::shared_ptr<QStringList> log) : log(std::move(log)) {}
    ~AnsweringRoom() override { *log = calls; }

    void enterRoom(const EnterParams& params) override
    {
        ScriptedRoom::enterRoom(params);
        if (answers)
            later([this] { listener().enterRoom(12); });
    }
    void exitRoom() override
    {
        ScriptedRoom::exitRoom();
        if (!holdsExit)
            answerExit();
    }
    /// Answers an exit, one that was held too.
    void answerExit()
    {
        later([this] { listener().exitRoom(0); });
    }
    void later(std::function<void()> report) { QTimer::singleShot(0, &context, std::move(report)); }

    bool answers = true;
    /// Whether an exit waits for answerExit(), as a media server that is slow to let go does.
    bool holdsExit = false;
    QObject context;
    std::shared_ptr<QStringList> log;
};

} // namespace jorvex
