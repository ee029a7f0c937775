#include "core/services/session/SessionSteps.h"

#include "core/utils/Log.h"

namespace jorvex {

Task<> tolerate(Task<> step, const char* complaint)
{
    try {
        co_await step;
    } catch (const std::exception& error) {
        logLine("Auth") << complaint << error.what();
    } catch (const TaskAbandoned&) {
        logLine("Auth") << complaint << "its service is gone";
    }
}

Task<> runHook(std::function<Task<>()> hook)
{
    if (hook)
        co_await hook();
}

} // namespace jorvex
