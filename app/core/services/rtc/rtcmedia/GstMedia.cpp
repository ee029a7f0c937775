// A call's media on GStreamer: one pipeline holds the devices, the encoders, a WebRTC peer for the own
// streams and one for each remote participant. GStreamer calls back on threads of its own; everything that
// reaches the caller is handed to the thread that opened the devices first.

#include "core/services/rtc/PeerMedia.h"

#include <gst/app/gstappsink.h>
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

namespace jorvex::rtc {
namespace {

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

SharedRelay makeRelay()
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

GstElement* make(const char* factory, const char* name = nullptr)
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

/// A pad requested from an element inside one of the pipeline's bins, reached through a ghost pad on that
/// bin.
struct ExposedPad {
    GstElement* owner;
    GstPad* pad;
    GstPad* ghost;
};

ExposedPad exposeRequestPad(GstElement* owner, const char* name)
{
    auto* pad = gst_element_request_pad_simple(owner, name);
    auto* bin = GST_ELEMENT(GST_OBJECT_PARENT(owner));
    // The ghost runs before it is joined to the pad: a stream that already flows through the owner, such as
    // an open microphone's into a peer made on a rejoin, would otherwise hand its first events to a pad that
    // is not yet active, and the refusal would stop the device for good.
    auto* ghost = gst_ghost_pad_new_no_target(nullptr, GST_PAD_DIRECTION(pad));
    gst_pad_set_active(ghost, TRUE);
    gst_element_add_pad(bin, ghost);
    gst_ghost_pad_set_target(GST_GHOST_PAD(ghost), pad);
    return {owner, pad, ghost};
}

void releaseExposed(const ExposedPad& exposed)
{
    auto* bin = GST_ELEMENT(GST_OBJECT_PARENT(exposed.owner));
    gst_ghost_pad_set_target(GST_GHOST_PAD(exposed.ghost), nullptr);
    gst_element_remove_pad(bin, exposed.ghost);
    gst_element_release_request_pad(exposed.owner, exposed.pad);
    gst_object_unref(exposed.pad);
}

/// The error that a promise of webrtcbin was answered with, or nothing.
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
    void removeBranch(GstElement* element);
    void refuse(const QString& reason);
    static GstCaps* frameCaps(QSize size);

    GstDevices& devices_;
    bool publishing_;
    bool hasVideo_ = false;
    Events events_;
    SharedRelay relay_ = makeRelay();
    std::shared_ptr<Shared> shared_;
    GstElement* webrtc_ = nullptr;
    std::vector<gulong> handlers_;
    std::vector<GstElement*> branches_;
    std::vector<ExposedPad> exposedPads_;
    std::vector<std::pair<GstElement*, GstPad*>> requestedPads_;
    /// The devices' streams and the branches that they are yet to feed, while the peer is put together.
    std::vector<std::pair<GstElement*, GstElement*>> pendingFeeds_;
    FrameForwarder frames_;
    QMutex branchesMutex_;
    /// The remote pictures' size and the filter that holds it, under branchesMutex_.
    QSize videoSize_;
    GstElement* sizeFilter_ = nullptr;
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
    void detach() override;

    bool hasCamera() const { return camera_ != nullptr; }
    /// The media server tells streams apart by the sources named in the offer, so each is fixed up front.
    guint audioSsrc() const { return audioSsrc_; }
    guint videoSsrc() const { return videoSsrc_; }
    GstElement* pipeline() const { return pipeline_; }
    GstElement* audioOut() const { return audioTee_; }
    GstElement* videoOut() const { return videoTee_; }
    GstElement* mixer() const { return mixer_; }
    void setPreviewSink(QObject* sink) { preview_.setSink(sink); }

private:
    void buildMicrophone(const MediaSources& sources);
    void buildCamera(const MediaSources& sources);
    void buildSpeaker(const MediaSources& sources);
    void setSourceOpen(GstElement* source, bool open, bool& flag);
    void reportError(GstMessage* message);

    Events events_;
    SharedRelay relay_ = makeRelay();
    GstElement* pipeline_ = nullptr;
    GstElement* microphone_ = nullptr;
    GstElement* camera_ = nullptr;
    GstElement* speaker_ = nullptr;
    GstElement* muter_ = nullptr;
    GstElement* audioTee_ = nullptr;
    GstElement* videoTee_ = nullptr;
    GstElement* mixer_ = nullptr;
    FrameForwarder preview_;
    QString probeName_;
    guint audioSsrc_ = QRandomGenerator::global()->bounded(1u, 0x7fffffffu);
    guint videoSsrc_ = QRandomGenerator::global()->bounded(1u, 0x7fffffffu);
    bool microphoneOpen_ = true;
    bool cameraOpen_ = true;
    bool detached_ = false;
};

int nextPipelineNumber()
{
    static std::atomic<int> next = 0;
    return ++next;
}

GstDevices::GstDevices(const MediaSources& sources, const Events& events) : events_(events)
{
    const int number = nextPipelineNumber();
    probeName_ = QString("echo-probe-%1").arg(number);
    pipeline_ = gst_pipeline_new(QString("call-%1").arg(number).toUtf8().constData());
    auto* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
                static_cast<GstDevices*>(data)->reportError(message);
            return GST_BUS_DROP;
        },
        this, nullptr);
    gst_object_unref(bus);

    try {
        // The speaker comes first: the echo canceller looks for its probe when it starts.
        buildSpeaker(sources);
        buildMicrophone(sources);
        buildCamera(sources);
    } catch (...) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        relay_->close();
        throw;
    }
    // Nothing is captured until the caller opens a device.
    setSourceOpen(microphone_, false, microphoneOpen_);
    if (camera_)
        setSourceOpen(camera_, false, cameraOpen_);
    else
        cameraOpen_ = false;
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void GstDevices::detach()
{
    relay_->close();
    detached_ = true;
    // The microphone and camera stop at once; the rest of the pipeline may take its time.
    setSourceOpen(microphone_, false, microphoneOpen_);
    if (camera_)
        setSourceOpen(camera_, false, cameraOpen_);
    preview_.setSink(nullptr);
}

GstDevices::~GstDevices()
{
    if (!detached_)
        relay_->close();
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    auto* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
}

void GstDevices::buildSpeaker(const MediaSources& sources)
{
    const auto sink = sources.speaker.isEmpty() ? QString("pulsesink name=speaker")
                                                : "pulsesink name=speaker device=" + escaped(sources.speaker);
    auto* bin = parse("audiotestsrc is-live=true wave=silence ! "
                      "audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved ! "
                      "audiomixer name=mixer ! webrtcechoprobe name=" +
                      probeName_ + " ! audioconvert ! audioresample ! " + sink);
    gst_bin_add(GST_BIN(pipeline_), bin);
    mixer_ = gst_bin_get_by_name(GST_BIN(bin), "mixer");
    gst_object_unref(mixer_);
    speaker_ = gst_bin_get_by_name(GST_BIN(bin), "speaker");
    gst_object_unref(speaker_);
}

void GstDevices::buildMicrophone(const MediaSources& sources)
{
    QString source;
    bool tone = sources.microphone.startsWith("tone:");
    if (tone)
        source = QString("audiotestsrc name=microphone is-live=true volume=0.3 freq=%1")
                     .arg(sources.microphone.mid(5).toDouble());
    else if (sources.microphone.isEmpty())
        source = "pulsesrc name=microphone";
    else
        source = "pulsesrc name=microphone device=" + escaped(sources.microphone);
    // A tone is no microphone: nothing echoes into it.
    const auto echoCancellation =
        tone ? QString()
             : QString("webrtcdsp echo-cancel=true noise-suppression=false gain-control=false probe=%1 ! "
                       "audioconvert ! ")
                   .arg(probeName_);
    auto* bin = parse(
        source +
        " ! valve name=microphone-gate ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000,channels=1 ! " +
        echoCancellation + "volume name=muter ! opusenc bitrate=32000 ! rtpopuspay pt=" +
        QString::number(opusPayload) + " ssrc=" + QString::number(audioSsrc_) +
        " ! queue max-size-time=200000000 leaky=downstream ! tee name=audio allow-not-linked=true");
    gst_bin_add(GST_BIN(pipeline_), bin);
    microphone_ = gst_bin_get_by_name(GST_BIN(bin), "microphone");
    gst_object_unref(microphone_);
    muter_ = gst_bin_get_by_name(GST_BIN(bin), "muter");
    gst_object_unref(muter_);
    audioTee_ = gst_bin_get_by_name(GST_BIN(bin), "audio");
    gst_object_unref(audioTee_);
    // The bin's inner elements are reached by the peers directly; the ghost-less bin needs them named.
}

void GstDevices::buildCamera(const MediaSources& sources)
{
    QString source;
    if (sources.camera == "none")
        return;
    if (sources.camera.startsWith("pattern:")) {
        source = "videotestsrc name=camera is-live=true pattern=" + sources.camera.mid(8);
    } else {
        auto device = sources.camera;
        if (device.isEmpty()) {
            const auto found = QDir("/dev").entryList({"video*"}, QDir::System, QDir::Name);
            if (found.isEmpty())
                return;
            device = "/dev/" + found.first();
        }
        source = "v4l2src name=camera device=" + escaped(device);
    }
    const auto size = QString("width=%1,height=%2,framerate=%3/1")
                          .arg(sources.videoSize.width())
                          .arg(sources.videoSize.height())
                          .arg(sources.frameRate);
    auto* bin = parse(
        source +
        " ! valve name=camera-gate ! videoconvert ! videoscale ! videorate ! video/x-raw,format=I420," +
        size +
        " ! tee name=raw ! queue leaky=downstream max-size-buffers=2 ! "
        "vp8enc deadline=1 cpu-used=8 keyframe-max-dist=30 target-bitrate=600000 "
        "end-usage=cbr error-resilient=partitions threads=2 ! "
        "rtpvp8pay picture-id-mode=15-bit pt=" +
        QString::number(vp8Payload) + " ssrc=" + QString::number(videoSsrc_) +
        " ! tee name=video allow-not-linked=true "
        "raw. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! "
        "video/x-raw,format=RGBA ! appsink name=preview sync=false async=false max-buffers=1 drop=true");
    gst_bin_add(GST_BIN(pipeline_), bin);
    camera_ = gst_bin_get_by_name(GST_BIN(bin), "camera");
    gst_object_unref(camera_);
    videoTee_ = gst_bin_get_by_name(GST_BIN(bin), "video");
    gst_object_unref(videoTee_);
    auto* preview = gst_bin_get_by_name(GST_BIN(bin), "preview");
    preview_.attach(preview, {});
    gst_object_unref(preview);
}

void GstDevices::setSourceOpen(GstElement* source, bool open, bool& flag)
{
    if (flag == open)
        return;
    flag = open;
    auto* gate = gst_bin_get_by_name(GST_BIN(GST_OBJECT_PARENT(source)),
                                     source == microphone_ ? "microphone-gate" : "camera-gate");
    // A test source runs on behind a closed gate, so that its timestamps keep pace with the clock; a
    // device is stopped, and so let go of, and stamps what it captures with the clock when it starts again.
    const bool isDevice = !g_str_has_suffix(GST_OBJECT_NAME(gst_element_get_factory(source)), "testsrc");
    if (open) {
        g_object_set(gate, "drop", FALSE, nullptr);
        if (isDevice) {
            gst_element_set_locked_state(source, FALSE);
            gst_element_sync_state_with_parent(source);
        }
    } else {
        g_object_set(gate, "drop", TRUE, nullptr);
        if (isDevice) {
            gst_element_set_locked_state(source, TRUE);
            gst_element_set_state(source, GST_STATE_NULL);
        }
    }
    gst_object_unref(gate);
}

void GstDevices::reportError(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    const auto reason = QString::fromUtf8(error ? error->message : "unknown");
    g_clear_error(&error);
    g_free(debug);

    auto* origin = GST_MESSAGE_SRC(message);
    QString device = "media";
    if (origin == GST_OBJECT(microphone_))
        device = "microphone";
    else if (camera_ && origin == GST_OBJECT(camera_))
        device = "camera";
    else if (origin == GST_OBJECT(speaker_))
        device = "speaker";

    // A device that failed is closed at once, so that it holds nothing and the rest goes on.
    auto* failed = device == "microphone" ? microphone_ : device == "camera" ? camera_ : nullptr;
    relay_->post([this, device, reason, failed] {
        if (failed == microphone_)
            setSourceOpen(microphone_, false, microphoneOpen_);
        else if (failed && failed == camera_)
            setSourceOpen(camera_, false, cameraOpen_);
        if (events_.deviceFailed)
            events_.deviceFailed(device, reason);
    });
}

GstPeer::GstPeer(GstDevices& devices, bool publishing, bool video, const IceSettings& ice,
                 const Events& events)
    : devices_(devices), publishing_(publishing), events_(events)
{
    shared_ = std::make_shared<Shared>();
    shared_->relay = relay_;
    shared_->peer = this;
    webrtc_ = make("webrtcbin");
    gst_object_ref_sink(webrtc_);
    g_object_set(webrtc_, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, "latency", jitterLatencyMs,
                 nullptr);
    configureIce(ice);

    handlers_.push_back(g_signal_connect_data(
        webrtc_, "on-ice-candidate",
        G_CALLBACK(+[](GstElement*, guint mLine, gchar* candidate, gpointer data) {
            auto& shared = sharedFrom<Shared>(data);
            shared.relay->post([peer = shared.peer, mLine, text = QString::fromUtf8(candidate)] {
                if (peer->events_.candidate)
                    peer->events_.candidate(int(mLine), text);
            });
        }),
        holdShared(shared_), releaseShared<Shared>, GConnectFlags(0)));
    handlers_.push_back(g_signal_connect_data(webrtc_, "notify::ice-gathering-state",
                                              G_CALLBACK(+[](GstElement* webrtc, GParamSpec*, gpointer data) {
                                                  GstWebRTCICEGatheringState state;
                                                  g_object_get(webrtc, "ice-gathering-state", &state,
                                                               nullptr);
                                                  if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE)
                                                      return;
                                                  auto& shared = sharedFrom<Shared>(data);
                                                  shared.relay->post([peer = shared.peer] {
                                                      if (peer->events_.candidate)
                                                          peer->events_.candidate(0, {});
                                                  });
                                              }),
                                              holdShared(shared_), releaseShared<Shared>, GConnectFlags(0)));
    handlers_.push_back(g_signal_connect_data(
        webrtc_, "notify::connection-state", G_CALLBACK(+[](GstElement*, GParamSpec*, gpointer data) {
            sharedFrom<Shared>(data).withPeer([](GstPeer& peer) { peer.connectionStateChanged(); });
        }),
        holdShared(shared_), releaseShared<Shared>, GConnectFlags(0)));

    if (publishing_)
        handlers_.push_back(g_signal_connect_data(
            webrtc_, "on-negotiation-needed", G_CALLBACK(+[](GstElement*, gpointer data) {
                sharedFrom<Shared>(data).withPeer([](GstPeer& peer) { peer.negotiate(); });
            }),
            holdShared(shared_), releaseShared<Shared>, GConnectFlags(0)));
    else
        handlers_.push_back(g_signal_connect_data(
            webrtc_, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
                sharedFrom<Shared>(data).withPeer([pad](GstPeer& peer) { peer.padAdded(pad); });
            }),
            holdShared(shared_), releaseShared<Shared>, GConnectFlags(0)));

    // A pipeline that is still on its way to playing starts what it holds from a thread of its own, and
    // would start the peer halfway through being put together: it would then ask to negotiate for the
    // streams linked so far, and before anyone listens. The peer starts once it is complete.
    gst_element_set_locked_state(webrtc_, TRUE);
    gst_bin_add(GST_BIN(devices_.pipeline()), webrtc_);
    if (publishing_) {
        linkPublished(video);
    } else {
        // The offer is matched against receiving transceivers of the same codecs.
        for (const auto* caps : {audioCaps, videoCaps}) {
            auto* parsed = gst_caps_from_string(caps);
            GstWebRTCRTPTransceiver* transceiver = nullptr;
            g_signal_emit_by_name(webrtc_, "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY,
                                  parsed, &transceiver);
            gst_caps_unref(parsed);
            if (transceiver)
                gst_object_unref(transceiver);
        }
    }
    gst_element_set_locked_state(webrtc_, FALSE);
    gst_element_sync_state_with_parent(webrtc_);
    if (publishing_) {
        // Then the branches that feed it, and only then the devices' streams flow into them: a stream that
        // meets a branch that has not started is refused, and its source stops for good.
        const QMutexLocker lock(&branchesMutex_);
        for (auto* branch : branches_) {
            gst_element_set_locked_state(branch, FALSE);
            gst_element_sync_state_with_parent(branch);
        }
        for (const auto& [tee, branch] : std::exchange(pendingFeeds_, {})) {
            const auto teeSource = exposeRequestPad(tee, "src_%u");
            auto* branchSink = gst_element_get_static_pad(branch, "sink");
            gst_pad_link(teeSource.ghost, branchSink);
            gst_object_unref(branchSink);
            exposedPads_.push_back(teeSource);
        }
    }
}

void GstPeer::detach()
{
    relay_->close();
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->alive = false;
    }
    frames_.setSink(nullptr);
    if (publishing_)
        devices_.setPreviewSink(nullptr);
}

GstPeer::~GstPeer()
{
    // Detached on the owner's thread already when it is let go of through the devices; see retire().
    if (shared_->alive)
        detach();
    for (const auto handler : handlers_)
        g_signal_handler_disconnect(webrtc_, handler);
    // Whatever feeds the peer lets go of it first, so that nothing pushes into an element that is going.
    {
        const QMutexLocker lock(&branchesMutex_);
        for (const auto& exposed : exposedPads_)
            releaseExposed(exposed);
        exposedPads_.clear();
    }
    // Then the branches stop, before any pad of the peer goes: a branch's own thread may still be pushing
    // into the peer, which would then query a pad whose transceiver is already gone.
    std::vector<GstElement*> branches;
    {
        const QMutexLocker lock(&branchesMutex_);
        branches = std::exchange(branches_, {});
        sizeFilter_ = nullptr;
    }
    for (auto* branch : branches)
        removeBranch(branch);
    for (auto [element, pad] : requestedPads_) {
        gst_element_release_request_pad(element, pad);
        gst_object_unref(pad);
    }
    gst_element_set_state(webrtc_, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(devices_.pipeline()), webrtc_);
    gst_object_unref(webrtc_);
}

void GstPeer::removeBranch(GstElement* element)
{
    gst_element_set_state(element, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(devices_.pipeline()), element);
}

void GstPeer::configureIce(const IceSettings& ice)
{
    GstWebRTCICE* agent = nullptr;
    g_object_get(webrtc_, "ice-agent", &agent, nullptr);
    if (!agent)
        return;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(agent), "ice-tcp"))
        g_object_set(agent, "ice-tcp", FALSE, nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(agent), "agent")) {
        NiceAgent* nice = nullptr;
        g_object_get(agent, "agent", &nice, nullptr);
        if (nice) {
            // Asking routers to open ports would send multicast out of the machine.
            g_object_set(nice, "upnp", FALSE, nullptr);
            for (const auto& address : ice.localAddresses) {
                NiceAddress local;
                nice_address_init(&local);
                if (nice_address_set_from_string(&local, address.toUtf8().constData()))
                    nice_agent_add_local_address(nice, &local);
            }
            g_object_unref(nice);
        }
    }
    gst_object_unref(agent);
}

void GstPeer::linkPublished(bool video)
{
    const auto attach = [&](GstElement* tee, const QString& description) {
        const auto capsText = description.toUtf8();
        const char* caps = capsText.constData();
        auto* queue = make("queue");
        g_object_set(queue, "leaky", 2, "max-size-time", guint64(200'000'000), nullptr);
        auto* filter = make("capsfilter");
        auto* parsed = gst_caps_from_string(caps);
        g_object_set(filter, "caps", parsed, nullptr);
        gst_caps_unref(parsed);
        auto* branch = gst_bin_new(nullptr);
        gst_bin_add_many(GST_BIN(branch), queue, filter, nullptr);
        gst_element_link(queue, filter);
        auto* queueSink = gst_element_get_static_pad(queue, "sink");
        gst_element_add_pad(branch, gst_ghost_pad_new("sink", queueSink));
        gst_object_unref(queueSink);
        auto* filterSource = gst_element_get_static_pad(filter, "src");
        gst_element_add_pad(branch, gst_ghost_pad_new("src", filterSource));
        gst_object_unref(filterSource);
        // It starts after the peer that it feeds, and is fed once it runs; see the constructor.
        gst_element_set_locked_state(branch, TRUE);
        gst_bin_add(GST_BIN(devices_.pipeline()), branch);

        auto* webrtcSink = gst_element_request_pad_simple(webrtc_, "sink_%u");
        // With its codec given, the peer can offer before the device has sent anything.
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        g_object_get(webrtcSink, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            auto* preferred = gst_caps_from_string(caps);
            g_object_set(transceiver, "codec-preferences", preferred, nullptr);
            gst_caps_unref(preferred);
            gst_object_unref(transceiver);
        }
        auto* branchSource = gst_element_get_static_pad(branch, "src");
        gst_pad_link(branchSource, webrtcSink);
        gst_object_unref(branchSource);
        requestedPads_.emplace_back(webrtc_, webrtcSink);
        pendingFeeds_.emplace_back(tee, branch);
        const QMutexLocker lock(&branchesMutex_);
        branches_.push_back(branch);
    };
    attach(devices_.audioOut(), QString("%1,ssrc=(uint)%2").arg(audioCaps).arg(devices_.audioSsrc()));
    hasVideo_ = video && devices_.videoOut();
    if (hasVideo_)
        attach(devices_.videoOut(), QString("%1,ssrc=(uint)%2").arg(videoCaps).arg(devices_.videoSsrc()));

    // Only sending: nothing comes back on the own streams.
    GArray* transceivers = nullptr;
    g_signal_emit_by_name(webrtc_, "get-transceivers", &transceivers);
    for (guint index = 0; transceivers && index < transceivers->len; ++index)
        g_object_set(g_array_index(transceivers, GstWebRTCRTPTransceiver*, index), "direction",
                     GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, nullptr);
    if (transceivers)
        g_array_unref(transceivers);
}

void GstPeer::negotiate()
{
    auto* promise = gst_promise_new_with_change_func(
        [](GstPromise* promise, gpointer data) {
            auto& shared = sharedFrom<Shared>(data);
            GstWebRTCSessionDescription* offer = nullptr;
            if (gst_promise_get_reply(promise))
                gst_structure_get(gst_promise_get_reply(promise), "offer",
                                  GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &offer, nullptr);
            gst_promise_unref(promise);
            if (offer) {
                shared.withPeer([offer](GstPeer& peer) { peer.sendLocal(offer); });
                gst_webrtc_session_description_free(offer);
            }
        },
        holdShared(shared_), [](gpointer data) { releaseShared<Shared>(data); });
    g_signal_emit_by_name(webrtc_, "create-offer", nullptr, promise);
}

void GstPeer::sendLocal(GstWebRTCSessionDescription* description)
{
    g_signal_emit_by_name(webrtc_, "set-local-description", description, nullptr);
    gchar* text = gst_sdp_message_as_text(description->sdp);
    const auto type = description->type == GST_WEBRTC_SDP_TYPE_OFFER ? QString("offer") : QString("answer");
    relay_->post([this, type, sdp = QString::fromUtf8(text)] {
        if (events_.description)
            events_.description(type, sdp);
    });
    g_free(text);
}

void GstPeer::setRemoteDescription(const QString& type, const QString& sdp)
{
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new(&message);
    const auto bytes = sdp.toUtf8();
    if (gst_sdp_message_parse_buffer(reinterpret_cast<const guint8*>(bytes.constData()), guint(bytes.size()),
                                     message) != GST_SDP_OK) {
        gst_sdp_message_free(message);
        relay_->post([this, type] { refuse("the " + type + " is not a session description"); });
        return;
    }
    const bool offer = type == "offer";
    auto* description = gst_webrtc_session_description_new(
        offer ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, message);
    if (!offer) {
        // An answer that cannot be applied is told at once, not when ICE gives up.
        auto* applied = gst_promise_new_with_change_func(
            [](GstPromise* promise, gpointer data) {
                const auto error = promiseError(promise);
                gst_promise_unref(promise);
                if (!error.isEmpty())
                    sharedFrom<Shared>(data).refuseLater(error);
            },
            holdShared(shared_), [](gpointer data) { releaseShared<Shared>(data); });
        g_signal_emit_by_name(webrtc_, "set-remote-description", description, applied);
        gst_webrtc_session_description_free(description);
        return;
    }
    // An offer is answered once it has been applied.
    auto* applied = gst_promise_new_with_change_func(
        [](GstPromise* promise, gpointer data) {
            const auto error = promiseError(promise);
            gst_promise_unref(promise);
            auto& shared = sharedFrom<Shared>(data);
            if (!error.isEmpty()) {
                shared.refuseLater(error);
                return;
            }
            shared.withPeer([data](GstPeer& peer) {
                auto* answered = gst_promise_new_with_change_func(
                    [](GstPromise* promise, gpointer data) {
                        GstWebRTCSessionDescription* answer = nullptr;
                        if (gst_promise_get_reply(promise))
                            gst_structure_get(gst_promise_get_reply(promise), "answer",
                                              GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &answer, nullptr);
                        gst_promise_unref(promise);
                        if (answer) {
                            sharedFrom<Shared>(data).withPeer(
                                [answer](GstPeer& peer) { peer.sendLocal(answer); });
                            gst_webrtc_session_description_free(answer);
                        }
                    },
                    holdShared(std::shared_ptr<Shared>(*static_cast<std::shared_ptr<Shared>*>(data))),
                    [](gpointer data) { releaseShared<Shared>(data); });
                g_signal_emit_by_name(peer.webrtc_, "create-answer", nullptr, answered);
            });
        },
        holdShared(shared_), [](gpointer data) { releaseShared<Shared>(data); });
    g_signal_emit_by_name(webrtc_, "set-remote-description", description, applied);
    gst_webrtc_session_description_free(description);
}

void GstPeer::addRemoteCandidate(int mLineIndex, const QString& candidate)
{
    if (candidate.isEmpty())
        return;
    g_signal_emit_by_name(webrtc_, "add-ice-candidate", guint(mLineIndex), candidate.toUtf8().constData());
}

void GstPeer::setVideoSink(QObject* sink)
{
    if (publishing_)
        devices_.setPreviewSink(sink);
    else
        frames_.setSink(sink);
}

void GstPeer::refuse(const QString& reason)
{
    if (events_.descriptionRefused)
        events_.descriptionRefused(reason);
    else if (events_.stateChanged)
        events_.stateChanged(PeerState::failed);
}

GstCaps* GstPeer::frameCaps(QSize size)
{
    auto* caps = gst_caps_from_string("video/x-raw,format=RGBA");
    if (!size.isEmpty())
        gst_caps_set_simple(caps, "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT, size.height(),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    return caps;
}

void GstPeer::setVideoSize(QSize size)
{
    if (publishing_)
        return;
    const QMutexLocker lock(&branchesMutex_);
    if (size == videoSize_)
        return;
    videoSize_ = size;
    if (sizeFilter_) {
        auto* caps = frameCaps(size);
        g_object_set(sizeFilter_, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
}

void GstPeer::setVideoSending(bool sending)
{
    if (!publishing_ || !hasVideo_)
        return;
    GstWebRTCRTPTransceiver* transceiver = nullptr;
    g_signal_emit_by_name(webrtc_, "get-transceiver", 1, &transceiver);
    if (!transceiver)
        return;
    g_object_set(transceiver, "direction",
                 sending ? GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY
                         : GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_INACTIVE,
                 nullptr);
    gst_object_unref(transceiver);
    negotiate();
}

void GstPeer::padAdded(GstPad* pad)
{
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    auto* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QString media =
        QString::fromUtf8(gst_structure_get_string(gst_caps_get_structure(caps, 0), "media"));
    gst_caps_unref(caps);

    GstElement* branch = nullptr;
    if (media == "audio") {
        branch = parse("rtpopusdepay ! opusdec plc=true ! audioconvert ! audioresample ! "
                       "audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved ! queue");
    } else if (media == "video") {
        // A view that shows the pictures smaller gets them at its own size, borders kept in proportion.
        branch = parse("rtpvp8depay ! vp8dec ! videoconvert ! videoscale ! capsfilter name=size ! "
                       "appsink name=frames sync=false async=false max-buffers=1 drop=true");
        {
            const QMutexLocker lock(&branchesMutex_);
            sizeFilter_ = gst_bin_get_by_name(GST_BIN(branch), "size");
            auto* caps = frameCaps(videoSize_);
            g_object_set(sizeFilter_, "caps", caps, nullptr);
            gst_caps_unref(caps);
            // The bin holds it as long as the branch lives.
            gst_object_unref(sizeFilter_);
        }
        auto* appsink = gst_bin_get_by_name(GST_BIN(branch), "frames");
        frames_.attach(appsink, [relay = relay_, this] {
            relay->post([this] {
                if (events_.pictureStarted)
                    events_.pictureStarted();
            });
        });
        gst_object_unref(appsink);
    } else {
        return;
    }
    gst_bin_add(GST_BIN(devices_.pipeline()), branch);
    auto* sink = gst_element_get_static_pad(branch, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
    if (media == "audio") {
        const auto mixerPad = exposeRequestPad(devices_.mixer(), "sink_%u");
        auto* source = gst_element_get_static_pad(branch, "src");
        gst_pad_link(source, mixerPad.ghost);
        gst_object_unref(source);
        const QMutexLocker lock(&branchesMutex_);
        exposedPads_.push_back(mixerPad);
    }
    gst_element_sync_state_with_parent(branch);
    const QMutexLocker lock(&branchesMutex_);
    branches_.push_back(branch);
}

void GstPeer::connectionStateChanged()
{
    GstWebRTCPeerConnectionState state;
    g_object_get(webrtc_, "connection-state", &state, nullptr);
    std::optional<PeerState> reported;
    switch (state) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED:
        reported = PeerState::connected;
        break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED:
        reported = PeerState::failed;
        break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED:
        reported = PeerState::closed;
        break;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTING:
        reported = PeerState::connecting;
        break;
    default:
        break;
    }
    if (reported)
        relay_->post([this, value = *reported] {
            if (events_.stateChanged)
                events_.stateChanged(value);
        });
}

} // namespace
} // namespace jorvex::rtc

namespace {

bool startGStreamer()
{
    static const bool ready = [] {
        GError* error = nullptr;
        const bool started = gst_init_check(nullptr, nullptr, &error);
        if (!started)
            qWarning().noquote() << "[Rtc] GStreamer cannot start:" << (error ? error->message : "");
        g_clear_error(&error);
        return started;
    }();
    return ready;
}

} // namespace

bool jorvex_start_media()
{
    return startGStreamer();
}

void jorvex_prepare_media_identity()
{
    // Every peer connection's DTLS takes the process's one generated certificate, made when the first one
    // is built and dropped with the last, and making its RSA key takes a few hundred milliseconds. One
    // element that lives as long as the process keeps that certificate, so that only the first call of
    // the process waits for it, and that call does not wait if this ran while it was being set up.
    static GstElement* const keeper = [] {
        auto* element = startGStreamer() ? gst_element_factory_make("dtlsdec", nullptr) : nullptr;
        if (element)
            gst_object_ref_sink(element);
        return element;
    }();
    Q_UNUSED(keeper);
}

void jorvex_open_media(const jorvex::rtc::MediaSources& sources,
                       const jorvex::rtc::MediaDevices::Events& events,
                       std::unique_ptr<jorvex::rtc::MediaDevices>& devices)
{
    if (!startGStreamer())
        return;
    try {
        devices = std::make_unique<jorvex::rtc::GstDevices>(sources, events);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Rtc] Media cannot start:" << error.what();
    }
}
