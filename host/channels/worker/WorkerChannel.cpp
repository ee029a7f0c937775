/*
 * Turns each known method into a job that start() runs detached, within a limit on the jobs under
 * way. The arguments are checked while the job is built, and a bad one yields an empty job that
 * start() refuses. The count in pending_ is a plain int, so answers must arrive on the thread that
 * calls start().
 */
#include "host/channels/worker/WorkerChannel.h"

#include "host/channels/DetachedWork.h"
#include "host/imaging/Bitmaps.h"

namespace jorvex::host {
namespace {

using Job = std::function<QByteArray()>;

constexpr int maxPendingJobs = 4;
constexpr qsizetype maxRecordingBytes = 16 * mebibyte;
constexpr qsizetype maxScreenshotBytes = 64 * mebibyte;

/// The argument is a path, or a map of "path" and "positionMs".
Job coverJob(const Jobs& jobs, const QVariant& argument)
{
    // An argument that is no map is wrapped as one, so a bare path is handled like a map with only
    // "path". Without "positionMs" the position stays empty and the job uses its default.
    const auto options = argumentAs<QVariantMap>(argument).value_or(QVariantMap{{"path", argument}});
    const auto path = argumentAs<QString>(options["path"]).value_or(QString());
    if (path.isEmpty())
        return {};
    const std::optional<std::chrono::milliseconds> position(argumentAs<int>(options["positionMs"]));
    // Binds copies of the jobs and the path, so the job does not refer back to the channel.
    return std::bind_front(&Jobs::thumbnailOrVideoFrame, jobs, path, position);
}

Job bytesJob(const Jobs& jobs, QByteArray (Jobs::*run)(QByteArray) const, const QVariant& argument,
             qsizetype limit)
{
    const auto bytes = argumentAs<QByteArray>(argument).value_or(QByteArray());
    if (bytes.isEmpty() || bytes.size() > limit)
        return {};
    return std::bind_front(run, jobs, bytes);
}

} // namespace

void WorkerChannel::handle(const MethodCall& call, Reply reply)
{
    if (call.method == "jpeg")
        start(coverJob(jobs_, call.arguments), reply);
    else if (call.method == "decodeVoice")
        start(bytesJob(jobs_, &Jobs::decodeVoiceToWav, call.arguments, maxRecordingBytes), reply);
    else if (call.method == "screenshotText")
        start(bytesJob(jobs_, &Jobs::recognizeText, call.arguments, maxScreenshotBytes), reply);
    else
        reply(MethodResult::notImplemented());
}

void WorkerChannel::start(Job job, Reply reply)
{
    const auto answer = [this, reply](const QByteArray& bytes) {
        // Lowered before the reply, so that a new call made from within it finds the place free.
        --pending_;
        reply(bytesOrNull(bytes));
    };
    // Counts a job only once it has been accepted. With four under way, a fifth is refused at once
    // and not queued.
    if (job && pending_ < maxPendingJobs && runDetached(*this, std::move(job), answer))
        ++pending_;
    else
        reply(MethodResult::success());
}

} // namespace jorvex::host
