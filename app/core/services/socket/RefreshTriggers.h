#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/socket/WebSocketService.h"

#include <QPointer>

namespace jorvex {

/// Calls back whenever a copy of server data may have gone stale: on one of its events, when the socket
/// connects and, unless the socket alone keeps the copy, when the user returns to the window. It stops when
/// destroyed.
class RefreshTriggers : public QObject {
public:
    explicit RefreshTriggers(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

    /// Follows from now on, beside the load that the holder has just started. The socket's first connect
    /// after it joins that load while it is under way or has just answered, since the connect would only ask
    /// again for what it brings; a reconnect after a drop asks anew, as events may have gone by untold.
    template <class T>
    void follow(WebSocketService& socket, AppLifecycle& lifecycle, const QStringList& events,
                const Task<T>& startLoad)
    {
        follow(socket, events, startLoad);
        connect(&lifecycle, &AppLifecycle::resumed, this, refresh_);
    }
    /// The same without the return to the window, for a copy that the socket's events keep up to date for as
    /// long as it is connected.
    template <class T>
    void follow(WebSocketService& socket, const QStringList& events, const Task<T>& startLoad)
    {
        startAnsweredAt_.reset();
        startLoad.whenDone([self = QPointer(this)] {
            if (self)
                self->startAnsweredAt_ = Clock::elapsed();
        });
        followSocket(socket, events);
    }
    /// Also calls back every half minute, while the window is active.
    void poll(const AppLifecycle& lifecycle);

private:
    void followSocket(WebSocketService& socket, const QStringList& events);
    bool startLoadHolds() const;

    std::function<void()> refresh_;
    Timer poll_;
    std::optional<Duration> startAnsweredAt_;
    bool awaitsFirstConnect_ = false;
};

} // namespace jorvex
