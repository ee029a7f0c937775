/*
 * Keeps a list of faults, each a pattern, a remaining count and an effect, from which intercept()
 * picks one for a request. The effect decides whether the endpoint runs, by calling it or not, and
 * when its answer leaves. Answers due later are stored with their responder in held_, in owed_ or
 * in a timer's callback.
 */
#include "support/server/Faults.h"

#include "tools/devserver/model/Values.h"

namespace jorvex::devserver {

void Faults::failWith(const QString& pattern, int status, int times)
{
    answerWith(pattern, Response::raw(status, "injected failure"), times);
}

void Faults::answerWith(const QString& pattern, const Response& response, int times)
{
    faults_.append({pattern, times, [response](auto& responder, auto&) { responder.send(response); }});
}

void Faults::dropAnswer(const QString& pattern, int times)
{
    faults_.append({pattern, times, [](auto& responder, auto& endpoint) {
                        // The endpoint runs first, so what it changed on the server stands
                        // although the client sees a failure.
                        endpoint();
                        responder.breakOff();
                    }});
}

void Faults::doubleAnswer(const QString& pattern, int times)
{
    faults_.append({pattern, times, [this](auto& responder, auto& endpoint) {
                        const auto response = endpoint();
                        responder.send(response);
                        owed_.append({responder, response});
                    }});
}

void Faults::delay(const QString& pattern, Duration wait, int times)
{
    faults_.append({pattern, times, [this, wait](auto& responder, auto& endpoint) {
                        // The capture calls the endpoint now; only the sending waits for the
                        // timer.
                        delays_.emplace_back().once(
                            wait, [responder, response = endpoint()] { responder.send(response); });
                    }});
}

void Faults::hold(const QString& pattern, int times)
{
    faults_.append(
        {pattern, times, [this](auto& responder, auto& endpoint) { held_.append({responder, endpoint()}); }});
}

void Faults::swallow(const QString& pattern, int times)
{
    faults_.append({pattern, times, [](auto&, auto&) {}});
}

void Faults::release()
{
    // The list is emptied before anything is sent, so an answer held meanwhile waits for the next
    // release.
    for (const auto& [responder, response] : std::exchange(held_, {}))
        responder.send(response);
}

void Faults::releaseOldest()
{
    if (held_.isEmpty())
        return;
    const auto [responder, response] = held_.takeFirst();
    responder.send(response);
}

bool Faults::intercept(const HttpRequest& request, const Responder& responder,
                       const std::function<Response()>& endpoint)
{
    // A connection out of step is served before the faults are looked at, so its requests use none
    // of them up.
    auto* owed = findIf(owed_, [&](const auto& owed) { return owed.first.sharesConnectionWith(responder); });
    if (owed) {
        // If the answer to A was doubled, request B receives A's answer and leaves its own, which
        // request C then receives.
        responder.send(std::exchange(owed->second, endpoint()));
        return true;
    }
    // Faults that are used up stay in the list with a count of 0 and are skipped.
    auto* fault = findIf(
        faults_, [&](const Fault& fault) { return fault.times > 0 && request.matches(fault.pattern); });
    if (!fault)
        return false;
    --fault->times;
    fault->effect(responder, endpoint);
    return true;
}

} // namespace jorvex::devserver
