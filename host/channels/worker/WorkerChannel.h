#pragma once

#include "host/channels/Channel.h"
#include "host/jobs/Jobs.h"

namespace jorvex::host {

/// Runs covers, voice decoding and text recognition off the UI thread, a few at a time. Every refusal and
/// every failure is answered with null.
class WorkerChannel : public Channel {
public:
    explicit WorkerChannel(Jobs jobs) : jobs_(std::move(jobs)) {}

    void handle(const MethodCall& call, Reply reply) override;

private:
    /// An empty job stands for a bad argument.
    void start(std::function<QByteArray()> job, Reply reply);

    Jobs jobs_;
    int pending_ = 0;
};

} // namespace jorvex::host
