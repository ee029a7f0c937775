#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace jorvex::host {

/// While it lives, a request of the system to end the process (SIGTERM) calls `asked` on the thread that
/// made it, so that the application can end as it ends by itself. The request after that ends the process
/// at once, as it would have without this. Nothing on a system that asks through the window instead.
class TerminationRequests : public QObject {
public:
    explicit TerminationRequests(std::function<void()> asked);
    ~TerminationRequests() override;

private:
    std::function<void()> asked_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace jorvex::host
