// The pieces of a call's media on GStreamer that its files share: the pipeline of the devices, the WebRTC
// peers, each in a pipeline of its own that the devices feed or that feeds the speaker, and what carries
// GStreamer's callbacks to their owners.

#pragma once

#include "core/services/rtc/PeerMedia.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#define GST_USE_UNSTABLE_API
#include <gst/webrtc/webrtc.h>
#include <nice/agent.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <atomic>

namespace jorvex::rtc::gstmedia {

constexpr int opusPayload = 111;
constexpr int vp8Payload = 96;
constexpr guint jitterLatencyMs = 50;
constexpr auto audioCaps =
    "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,encoding-params=(string)2,payload=111";
constexpr auto videoCaps = "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=96";

/// Carries calls from GStreamer's threads to the owner's thread, until the owner closes it.
class Relay {
public:
    explicit Relay(QObject* context) : context_(context) {}

    void post(std::function<void()> call)
    {
        const QMutexLocker lock(&mutex_);
        if (context_)
            QMetaObject::invokeMethod(context_, std::move(call), Qt::QueuedConnection);
    }

    /// Called on the owner's thread; nothing posted afterwards runs, and nothing posted before either,
    /// since the context goes with its queued calls.
    void close()
    {
        const QMutexLocker lock(&mutex_);
        delete std::exchange(context_, nullptr);
    }

private:
    QMutex mutex_;
    QObject* context_;
};

using SharedRelay = std::shared_ptr<Relay>;

inline SharedRelay makeRelay()
{
    return std::make_shared<Relay>(new QObject);
}

/// Heap copies of a shared pointer, for GLib's user data and its destroy notification.
template <class T>
gpointer holdShared(const std::shared_ptr<T>& shared)
{
    return new std::shared_ptr<T>(shared);
}

template <class T>
void releaseShared(gpointer data, GClosure* = nullptr)
{
    delete static_cast<std::shared_ptr<T>*>(data);
}

template <class T>
T& sharedFrom(gpointer data)
{
    return **static_cast<std::shared_ptr<T>*>(data);
}

GstElement* make(const char* factory, const char* name = nullptr);
GstElement* parse(const QString& description);

/// Logs what stopped in a pipeline and why, such as a refused format or a flow that broke off, which only
/// the details tell.
void logStreamError(GstMessage* message);

/// Drops the last reference of a stopped pipeline on the system clock's own thread, and returns once it has
/// gone there; any thread but that one. A DTLS connection is also held by each of its retransmission
/// timers, which let go of it on that thread whenever they come due, and its handlers are tied to the life
/// of the elements that use it in a way that breaks when the connection and those elements end on two
/// threads at once: a call that ended just as such a timer came due crashed the process. On one thread the
/// two can only come one after the other.
void finishOnTheClockThread(GstElement* pipeline);

/// A live source that others push into from their own threads, dropping the oldest of what waits once it
/// holds more than a moment.
GstElement* makePushedSource(const char* caps);
/// Hands a source of that kind a buffer from another pipeline; any thread.
void pushRestamped(GstElement* source, GstBuffer* buffer);

/// One stream of the devices, handed to each peer that sends it. The devices' threads go no further than
/// the peers' own sources, whose threads carry it on: no thread of the devices is ever inside a peer's
/// elements, so that a peer can stop while the devices go on capturing.
class StreamFeed {
public:
    /// Takes what reaches this sink of the devices' pipeline.
    void attach(GstElement* appsink);
    /// Any thread; once removed, the source is handed nothing more.
    void add(GstElement* source);
    void remove(GstElement* source);
    /// Passes an event of a peer's, such as a request for a key frame, up to the encoder; from any thread.
    void sendUpstream(GstEvent* event);

private:
    QMutex mutex_;
    std::vector<GstElement*> targets_;
    GstElement* sink_ = nullptr;
};

/// The error that a promise of webrtcbin was answered with, or nothing.
QString promiseError(GstPromise* promise);
QString escaped(QString text);

/// Hands RGBA frames from an appsink to a QVideoSink on the sink's thread.
class FrameForwarder {
public:
    void setSink(QObject* sink)
    {
        const QMutexLocker lock(&mutex_);
        sink_ = qobject_cast<QVideoSink*>(sink);
    }

    void attach(GstElement* appsink, std::function<void()> firstFrame)
    {
        firstFrame_ = std::move(firstFrame);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* sink, gpointer data) {
            static_cast<FrameForwarder*>(data)->take(sink);
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, this, nullptr);
    }

private:
    void take(GstAppSink* appsink)
    {
        GstSample* sample = gst_app_sink_pull_sample(appsink);
        if (!sample)
            return;
        if (!seenFrame_.exchange(true) && firstFrame_)
            firstFrame_();
        QPointer<QVideoSink> sink;
        {
            const QMutexLocker lock(&mutex_);
            sink = sink_;
        }
        if (sink) {
            const auto frame = toFrame(sample);
            if (frame.isValid())
                QMetaObject::invokeMethod(
                    sink, [sink, frame] { sink->setVideoFrame(frame); }, Qt::QueuedConnection);
        }
        gst_sample_unref(sample);
    }

    static QVideoFrame toFrame(GstSample* sample)
    {
        const auto* structure = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        int width = 0;
        int height = 0;
        gst_structure_get_int(structure, "width", &width);
        gst_structure_get_int(structure, "height", &height);
        GstMapInfo map;
        auto* buffer = gst_sample_get_buffer(sample);
        if (width <= 0 || height <= 0 || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return {};
        QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_RGBX8888));
        if (frame.map(QVideoFrame::WriteOnly)) {
            const int sourceStride = width * 4;
            for (int row = 0; row < height && gsize((row + 1) * sourceStride) <= map.size; ++row)
                memcpy(frame.bits(0) + row * frame.bytesPerLine(0), map.data + row * sourceStride,
                       size_t(sourceStride));
            frame.unmap();
        }
        gst_buffer_unmap(buffer, &map);
        return frame;
    }

    QMutex mutex_;
    QPointer<QVideoSink> sink_;
    std::function<void()> firstFrame_;
    std::atomic<bool> seenFrame_ = false;
};

/// The size that a subscriber's pictures are scaled to. The owner asks for a size on its own thread; a video
/// branch takes it on its streaming thread, just before a picture enters the scaler. A size filter changed
/// from another thread while the scaler is settling on the last size refuses what the scaler settled on, and
/// that refusal stops the stream of the whole connection, sound and pictures.
class FrameSizing {
public:
    /// Any thread; an empty size leaves the pictures as they come.
    void request(QSize size)
    {
        const QMutexLocker lock(&mutex_);
        wanted_ = size;
    }

    /// Puts a new branch's size filter under this sizing: it starts at the size asked for, and takes each
    /// new one between two pictures. `scaler` feeds `filter`, through a conversion of colours only.
    static void attach(const std::shared_ptr<FrameSizing>& sizing, GstElement* scaler, GstElement* filter);

private:
    QSize wanted() const
    {
        const QMutexLocker lock(&mutex_);
        return wanted_;
    }
    static GstCaps* caps(QSize size);

    mutable QMutex mutex_;
    QSize wanted_;
};

class GstDevices;

/// One webrtcbin, with what feeds it or what it feeds.
class GstPeer : public MediaPeer {
public:
    GstPeer(GstDevices& devices, bool publishing, bool video, const IceSettings& ice, const Events& events);
    ~GstPeer() override;

    void setRemoteDescription(const QString& type, const QString& sdp) override;
    void addRemoteCandidate(int mLineIndex, const QString& candidate) override;
    void setVideoSink(QObject* sink) override;
    void setVideoSize(QSize size) override;
    void setVideoSending(bool sending) override;
    void detach() override;

    // Called on GStreamer's threads.
    void negotiate();
    void padAdded(GstPad* pad);
    void connectionStateChanged();

private:
    /// What GStreamer's callbacks reach the peer through. Once the peer is detached they find it gone; the
    /// lock keeps a callback that runs from overlapping the moment it goes.
    struct Shared {
        SharedRelay relay;
        GstPeer* peer;
        QRecursiveMutex mutex;
        bool alive = true;

        template <class Work>
        void withPeer(Work work)
        {
            const QMutexLocker lock(&mutex);
            if (alive)
                work(*peer);
        }
        /// Tells the owner, on its thread, that the other side's description was refused.
        void refuseLater(const QString& reason)
        {
            relay->post([peer = peer, reason] { peer->refuse(reason); });
        }
    };

    void configureIce(const IceSettings& ice);
    void linkPublished(bool video);
    void sendLocal(GstWebRTCSessionDescription* description);
    void refuse(const QString& reason);

    GstDevices& devices_;
    bool publishing_;
    bool hasVideo_ = false;
    Events events_;
    SharedRelay relay_ = makeRelay();
    std::shared_ptr<Shared> shared_;
    /// The peer's own pipeline: its threads and the devices' meet only in the sources between them.
    GstElement* pipeline_ = nullptr;
    GstElement* webrtc_ = nullptr;
    std::vector<gulong> handlers_;
    /// What the devices feed the peer through, while it publishes.
    std::vector<std::pair<StreamFeed*, GstElement*>> feeds_;
    /// Where a subscriber's sound goes into the devices' speaker.
    GstElement* speakerInput_ = nullptr;
    FrameForwarder frames_;
    std::shared_ptr<FrameSizing> sizing_ = std::make_shared<FrameSizing>();
};

/// The pipeline of one engine.
class GstDevices : public MediaDevices {
public:
    GstDevices(const MediaSources& sources, const Events& events);
    ~GstDevices() override;

    std::unique_ptr<MediaPeer> publish(bool video, const IceSettings& ice,
                                       const MediaPeer::Events& events) override
    {
        return std::make_unique<GstPeer>(*this, true, video && hasCamera(), ice, events);
    }
    std::unique_ptr<MediaPeer> subscribe(const IceSettings& ice, const MediaPeer::Events& events) override
    {
        return std::make_unique<GstPeer>(*this, false, false, ice, events);
    }

    void setMicrophoneOpen(bool open) override { setSourceOpen(microphone_, open, microphoneOpen_); }
    void setMicrophoneMuted(bool muted) override { g_object_set(muter_, "mute", gboolean(muted), nullptr); }
    void setCameraOpen(bool open) override
    {
        if (camera_)
            setSourceOpen(camera_, open, cameraOpen_);
    }
    bool isMicrophoneOpen() const override { return microphoneOpen_; }
    bool isCameraOpen() const override { return cameraOpen_; }
    bool switchCamera() override;
    QStringList cameras() const override;
    void detach() override;

    bool hasCamera() const { return camera_ != nullptr; }
    /// The media server tells streams apart by the sources named in the offer, so each is fixed up front.
    guint audioSsrc() const { return audioSsrc_; }
    guint videoSsrc() const { return videoSsrc_; }
    StreamFeed& audioOut() { return audioFeed_; }
    StreamFeed* videoOut() { return camera_ ? &videoFeed_ : nullptr; }
    void setPreviewSink(QObject* sink) { preview_.setSink(sink); }
    /// A source in the devices' pipeline that the speaker plays, mixed with the others; the caller pushes
    /// a remote participant's sound into it. It goes into an input of the mixer that an earlier source left,
    /// or into a new one.
    GstElement* addSpeakerInput();
    /// Stops the source and takes it out; any thread. The mixer keeps the input that it played through.
    void removeSpeakerInput(GstElement* input);

private:
    void buildMicrophone(const MediaSources& sources);
    void buildCamera(const MediaSources& sources);
    void buildSpeaker(const MediaSources& sources);
    /// Plays into nothing, at the pace of the clock, when the speaker cannot be opened: the rest of the
    /// devices go on.
    void openSpeaker();
    /// The source element of one camera choice, named "camera".
    static QString cameraSource(const QString& choice);
    void setSourceOpen(GstElement* source, bool open, bool& flag);
    void reportError(GstMessage* message);
    /// An element's latency changed: the pipeline's is agreed on again. Any thread.
    void latencyChanged();

    Events events_;
    SharedRelay relay_ = makeRelay();
    GstElement* pipeline_ = nullptr;
    GstElement* microphone_ = nullptr;
    GstElement* camera_ = nullptr;
    /// The cameras to switch between, and which of them is in use.
    QStringList cameraChoices_;
    qsizetype cameraIndex_ = 0;
    GstElement* speaker_ = nullptr;
    GstElement* muter_ = nullptr;
    StreamFeed audioFeed_;
    StreamFeed videoFeed_;
    GstElement* mixer_ = nullptr;
    /// The mixer's inputs that no subscriber plays into, unlinked, each held; from any thread.
    QMutex mixerInputsMutex_;
    std::vector<GstPad*> spareMixerInputs_;
    FrameForwarder preview_;
    QString probeName_;
    guint audioSsrc_ = QRandomGenerator::global()->bounded(1u, 0x7fffffffu);
    guint videoSsrc_ = QRandomGenerator::global()->bounded(1u, 0x7fffffffu);
    bool microphoneOpen_ = true;
    bool cameraOpen_ = true;
    bool detached_ = false;
};
} // namespace jorvex::rtc::gstmedia
