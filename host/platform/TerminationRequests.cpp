#include "host/platform/TerminationRequests.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace jorvex::host {

#ifdef Q_OS_WIN

TerminationRequests::TerminationRequests(std::function<void()> asked) : asked_(std::move(asked)) {}

TerminationRequests::~TerminationRequests() = default;

#else

namespace {

/// The handler's end of a pair of sockets, and the event loop's end; -1 while nobody listens.
int handlerEnd = -1;
int loopEnd = -1;

void onRequest(int)
{
    // Only what a signal handler may do. The next request finds the default again, which ends the process.
    std::signal(SIGTERM, SIG_DFL);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(handlerEnd, &byte, 1);
}

} // namespace

TerminationRequests::TerminationRequests(std::function<void()> asked) : asked_(std::move(asked))
{
    int ends[2];
    if (handlerEnd != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    handlerEnd = ends[0];
    loopEnd = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(loopEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(loopEnd, &byte, 1);
        asked_();
    });
    struct sigaction action = {};
    action.sa_handler = onRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    if (!notifier_)
        return;
    std::signal(SIGTERM, SIG_DFL);
    notifier_.reset();
    ::close(handlerEnd);
    ::close(loopEnd);
    handlerEnd = loopEnd = -1;
}

#endif

} // namespace jorvex::host
