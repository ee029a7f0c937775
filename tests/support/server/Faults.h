#pragma once

#include "core/async/Clock.h"
#include "tools/devserver/http/Listener.h"

#include <list>

namespace jorvex::devserver {

/// Makes requests go wrong. Each fault hits the next `times` requests that fit its pattern (see
/// HttpRequest::matches); of several that fit, the one added first does.
class Faults {
public:
    static constexpr int always = std::numeric_limits<int>::max();

    /// Answers with a bare HTTP status, as a gateway would. The endpoint does not run.
    void failWith(const QString& pattern, int status, int times = 1);
    /// Answers with anything at all, such as Response::envelope() or raw(). The endpoint does not run.
    void answerWith(const QString& pattern, const Response& response, int times = 1);
    /// The endpoint runs, and then the connection breaks before the answer is through.
    void dropAnswer(const QString& pattern, int times = 1);
    /// The endpoint runs, and its answer goes out twice, as a faulty middlebox may send it. The copy reaches
    /// the client when it reads for its next request on that connection, so from then on each request on
    /// it receives the answer of the one before.
    void doubleAnswer(const QString& pattern, int times = 1);
    /// The endpoint runs, and its answer leaves after that time on the Clock.
    void delay(const QString& pattern, Duration wait, int times = 1);
    /// The endpoint runs, and its answer waits for release().
    void hold(const QString& pattern, int times = 1);
    int heldCount() const { return int(held_.size()); }
    /// The endpoint does not run, and no answer ever comes, as when a firewall drops the request.
    void swallow(const QString& pattern, int times = 1);
    /// The answers that wait for release() or for their delay.
    int waitingCount() const
    {
        return heldCount() +
               int(std::ranges::count_if(delays_, [](const Timer& delay) { return delay.isActive(); }));
    }
    void release();
    /// Sends only the answer that has waited longest; the others wait on.
    void releaseOldest();
    /// Forgets the faults that have not been used up.
    void clear() { faults_.clear(); }

    /// Serves a request by its fault, and tells whether it has one.
    bool intercept(const HttpRequest& request, const Responder& responder,
                   const std::function<Response()>& endpoint);

private:
    using Effect = std::function<void(const Responder&, const std::function<Response()>& endpoint)>;
    struct Fault {
        QString pattern;
        int times;
        Effect effect;
    };

    QList<Fault> faults_;
    QList<std::pair<Responder, Response>> held_;
    /// The answer that each connection out of step owes.
    QList<std::pair<Responder, Response>> owed_;
    std::list<Timer> delays_;
};

} // namespace jorvex::devserver
