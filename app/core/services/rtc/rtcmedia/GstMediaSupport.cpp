#include "GstMediaParts.h"

#include <QLoggingCategory>

#include <future>

namespace jorvex::rtc::gstmedia {

// The application's own log category: the plug-in writes into the same debug log.
Q_LOGGING_CATEGORY(mediaLog, "jorvex")

GstElement* make(const char* factory, const char* name)
{
    auto* element = gst_element_factory_make(factory, name);
    if (!element)
        throw std::runtime_error(std::string("GStreamer lacks the element ") + factory);
    return element;
}

GstElement* parse(const QString& description)
{
    GError* error = nullptr;
    auto* bin = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (!bin) {
        const std::string reason = error ? error->message : "unknown";
        g_clear_error(&error);
        throw std::runtime_error("cannot build " + description.toStdString() + ": " + reason);
    }
    return bin;
}

void logStreamError(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    gchar* path = gst_object_get_path_string(GST_MESSAGE_SRC(message));
    qCInfo(mediaLog).noquote() << "[Rtc] Stream error in" << path << "-" << (debug ? debug : "no details");
    g_free(path);
    g_clear_error(&error);
    g_free(debug);
}

void pushRestamped(GstElement* source, GstBuffer* buffer)
{
    // The time of another pipeline means nothing here: the source stamps it as it takes it.
    auto* copy = gst_buffer_copy(buffer);
    GST_BUFFER_PTS(copy) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
    gst_app_src_push_buffer(GST_APP_SRC(source), copy);
}

void finishOnTheClockThread(GstElement* pipeline)
{
    struct Finish {
        GstElement* pipeline;
        std::promise<void> done;
    };
    auto finish = std::make_shared<Finish>(Finish{pipeline, {}});
    auto finished = finish->done.get_future();
    auto* clock = gst_system_clock_obtain();
    auto* due = gst_clock_new_single_shot_id(clock, gst_clock_get_time(clock));
    // What is due now comes before every timer that waits; the thread calls it without its own lock held.
    const auto queued = gst_clock_id_wait_async(
        due,
        [](GstClock*, GstClockTime, GstClockID, gpointer data) -> gboolean {
            auto& finish = sharedFrom<Finish>(data);
            gst_object_unref(finish.pipeline);
            finish.done.set_value();
            return TRUE;
        },
        holdShared(finish), +[](gpointer data) { releaseShared<Finish>(data); });
    gst_clock_id_unref(due);
    gst_object_unref(clock);
    if (queued != GST_CLOCK_OK) {
        gst_object_unref(pipeline);
        return;
    }
    // Never long; should the thread be held up, the pipeline still goes there once it is free.
    finished.wait_for(std::chrono::seconds(10));
}

GstElement* makePushedSource(const char* caps)
{
    auto* source = make("appsrc");
    auto* parsed = gst_caps_from_string(caps);
    // A third of a second of what waits is plenty for a live stream; older data is stale by then.
    g_object_set(source, "caps", parsed, "format", GST_FORMAT_TIME, "is-live", TRUE, "do-timestamp", TRUE,
                 "block", FALSE, "leaky-type", 2 /* the oldest goes */, "max-time", guint64(300'000'000),
                 "max-bytes", guint64(0), "max-buffers", guint64(400), nullptr);
    gst_caps_unref(parsed);
    return source;
}

void StreamFeed::attach(GstElement* appsink)
{
    sink_ = appsink;
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* sink, gpointer data) {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        auto& feed = *static_cast<StreamFeed*>(data);
        auto* buffer = gst_sample_get_buffer(sample);
        {
            const QMutexLocker lock(&feed.mutex_);
            for (auto* target : feed.targets_)
                pushRestamped(target, buffer);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, this, nullptr);
}

void StreamFeed::add(GstElement* source)
{
    const QMutexLocker lock(&mutex_);
    targets_.push_back(source);
}

void StreamFeed::remove(GstElement* source)
{
    const QMutexLocker lock(&mutex_);
    std::erase(targets_, source);
}

void StreamFeed::sendUpstream(GstEvent* event)
{
    if (sink_)
        gst_element_send_event(sink_, event);
    else
        gst_event_unref(event);
}

QString promiseError(GstPromise* promise)
{
    const auto* reply = gst_promise_get_reply(promise);
    if (!reply || !gst_structure_has_field(reply, "error"))
        return {};
    GError* error = nullptr;
    gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
    QString text = QString::fromUtf8(error ? error->message : "unknown");
    g_clear_error(&error);
    return text;
}

QString escaped(QString text)
{
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

} // namespace jorvex::rtc::gstmedia
