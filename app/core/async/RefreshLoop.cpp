/*
 * Clears the request flag before each pass, so a request made during one leads to another.
 */
#include "core/async/RefreshLoop.h"

namespace jorvex {

Task<> RefreshLoop::request()
{
    dirty_ = true;
    if (!isRunning())
        run_ = run();
    return run_;
}

Task<> RefreshLoop::run()
{
    while (std::exchange(dirty_, false))
        co_await pass_();
}

} // namespace jorvex
