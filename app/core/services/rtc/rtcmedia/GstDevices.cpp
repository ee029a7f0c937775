#include "GstMediaParts.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace jorvex::rtc::gstmedia {
namespace {

constexpr auto speakerCaps = "audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved";

int nextPipelineNumber()
{
    static std::atomic<int> next = 0;
    return ++next;
}
/// The cameras that a setting names, in order.
QStringList cameraChoices(const QString& setting);

} // namespace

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
            else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_LATENCY)
                static_cast<GstDevices*>(data)->latencyChanged();
            // A message holds its source, such as a subscriber's input to the speaker: the handler that
            // drops it lets go of it.
            gst_message_unref(message);
            return GST_BUS_DROP;
        },
        this, nullptr);
    gst_object_unref(bus);

    try {
        // The speaker comes first: the echo canceller looks for its probe when it starts.
        buildSpeaker(sources);
        buildMicrophone(sources);
        buildCamera(sources);
        openSpeaker();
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
    // The mixer has stopped: the inputs that the subscribers left can be let go of now.
    for (auto* pad : spareMixerInputs_) {
        gst_element_release_request_pad(mixer_, pad);
        gst_object_unref(pad);
    }
    auto* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
}

void GstDevices::buildSpeaker(const MediaSources& sources)
{
    const auto sink = sources.speaker.isEmpty() ? QString("pulsesink name=speaker")
                                                : "pulsesink name=speaker device=" + escaped(sources.speaker);
    auto* bin = parse(QString("audiotestsrc is-live=true wave=silence ! %1 ! audiomixer name=mixer ! "
                              "webrtcechoprobe name=%2 ! audioconvert ! audioresample name=speaker-feed ! %3")
                          .arg(speakerCaps, probeName_, sink));
    gst_bin_add(GST_BIN(pipeline_), bin);
    mixer_ = gst_bin_get_by_name(GST_BIN(bin), "mixer");
    gst_object_unref(mixer_);
    speaker_ = gst_bin_get_by_name(GST_BIN(bin), "speaker");
    gst_object_unref(speaker_);
}

void GstDevices::openSpeaker()
{
    // A speaker that cannot be opened would keep the whole pipeline from playing, and with it the
    // microphone and the camera; what went wrong reaches the bus, and so the caller, as it happens.
    if (gst_element_set_state(speaker_, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE)
        return;
    gst_element_set_state(speaker_, GST_STATE_NULL);
    auto* bin = GST_BIN(GST_OBJECT_PARENT(speaker_));
    auto* feed = gst_bin_get_by_name(bin, "speaker-feed");
    gst_element_unlink(feed, speaker_);
    gst_bin_remove(bin, speaker_);
    auto* nowhere = make("fakesink", "speaker");
    g_object_set(nowhere, "sync", TRUE, "async", FALSE, nullptr);
    gst_bin_add(bin, nowhere);
    gst_element_link(feed, nowhere);
    gst_object_unref(feed);
    speaker_ = nowhere;
}

GstElement* GstDevices::addSpeakerInput()
{
    auto* input = makePushedSource(speakerCaps);
    // A little slack for the mixer: what comes in is stamped as it arrives.
    g_object_set(input, "min-latency", gint64(20'000'000), nullptr);
    auto* bin = GST_BIN(GST_OBJECT_PARENT(mixer_));
    gst_bin_add(bin, input);
    GstPad* pad = nullptr;
    {
        const QMutexLocker lock(&mixerInputsMutex_);
        if (!spareMixerInputs_.empty()) {
            pad = spareMixerInputs_.back();
            spareMixerInputs_.pop_back();
        }
    }
    if (!pad)
        pad = gst_element_request_pad_simple(mixer_, "sink_%u");
    auto* source = gst_element_get_static_pad(input, "src");
    gst_pad_link(source, pad);
    gst_object_unref(source);
    gst_object_unref(pad);
    gst_element_sync_state_with_parent(input);
    return input;
}

void GstDevices::removeSpeakerInput(GstElement* input)
{
    auto* source = gst_element_get_static_pad(input, "src");
    auto* pad = gst_pad_get_peer(source);
    gst_element_set_state(input, GST_STATE_NULL);
    if (pad) {
        gst_pad_unlink(source, pad);
        // The mixer's input stays with the mixer, for the next subscriber, and is released only once the
        // mixer has stopped. The mixer lets go of its lock while it mixes what came in through an input, in
        // the middle of its walk over its inputs; an input released just then was freed under its streaming
        // thread, which aborted the process on the next step of that walk.
        const QMutexLocker lock(&mixerInputsMutex_);
        spareMixerInputs_.push_back(pad);
    }
    gst_object_unref(source);
    gst_bin_remove(GST_BIN(GST_OBJECT_PARENT(mixer_)), input);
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
        " ! queue max-size-time=200000000 leaky=downstream ! appsink name=audio sync=false async=false");
    gst_bin_add(GST_BIN(pipeline_), bin);
    microphone_ = gst_bin_get_by_name(GST_BIN(bin), "microphone");
    gst_object_unref(microphone_);
    muter_ = gst_bin_get_by_name(GST_BIN(bin), "muter");
    gst_object_unref(muter_);
    auto* audio = gst_bin_get_by_name(GST_BIN(bin), "audio");
    audioFeed_.attach(audio);
    gst_object_unref(audio);
}

namespace {

QStringList cameraChoices(const QString& setting)
{
    if (setting == "none")
        return {};
    if (!setting.trimmed().isEmpty()) {
        QStringList choices;
        for (const auto& choice : setting.split(',', Qt::SkipEmptyParts))
            choices << choice.trimmed();
        return choices;
    }
    // The cameras that the system lists, by their device paths; without such a list, the video devices there
    // are.
    QStringList choices;
    for (const auto& camera : QMediaDevices::videoInputs()) {
        const auto id = QString::fromUtf8(camera.id());
        if (id.startsWith('/') && !choices.contains(id))
            choices << id;
    }
    if (choices.isEmpty()) {
        for (const auto& name : QDir("/dev").entryList({"video*"}, QDir::System, QDir::Name))
            choices << "/dev/" + name;
    }
    return choices;
}

} // namespace

QString GstDevices::cameraSource(const QString& choice)
{
    if (choice.startsWith("pattern:"))
        return "videotestsrc name=camera is-live=true pattern=" + choice.mid(8);
    return "v4l2src name=camera device=" + escaped(choice);
}

void GstDevices::buildCamera(const MediaSources& sources)
{
    cameraChoices_ = cameraChoices(sources.camera);
    if (cameraChoices_.isEmpty())
        return;
    const auto source = cameraSource(cameraChoices_.first());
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
        " ! appsink name=video sync=false async=false "
        "raw. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! "
        "video/x-raw,format=RGBA ! appsink name=preview sync=false async=false max-buffers=1 drop=true");
    gst_bin_add(GST_BIN(pipeline_), bin);
    camera_ = gst_bin_get_by_name(GST_BIN(bin), "camera");
    gst_object_unref(camera_);
    auto* video = gst_bin_get_by_name(GST_BIN(bin), "video");
    videoFeed_.attach(video);
    gst_object_unref(video);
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

bool GstDevices::switchCamera()
{
    if (!camera_ || cameraChoices_.size() < 2 || detached_)
        return false;
    GstElement* next = nullptr;
    try {
        next = parse(cameraSource(cameraChoices_.at((cameraIndex_ + 1) % cameraChoices_.size())));
    } catch (const std::exception& error) {
        if (events_.deviceFailed)
            events_.deviceFailed("camera", QString::fromUtf8(error.what()));
        return false;
    }
    // The bin that parse() made holds the one source; it comes out of it to take the old one's place.
    auto* source = gst_bin_get_by_name(GST_BIN(next), "camera");
    gst_bin_remove(GST_BIN(next), source);
    gst_object_unref(next);

    auto* bin = GST_BIN(GST_OBJECT_PARENT(camera_));
    auto* gate = gst_bin_get_by_name(bin, "camera-gate");
    gst_element_set_locked_state(camera_, TRUE);
    gst_element_set_state(camera_, GST_STATE_NULL);
    gst_element_unlink(camera_, gate);
    gst_bin_remove(bin, camera_);
    gst_bin_add(bin, source);
    gst_element_link(source, gate);
    gst_object_unref(gate);
    camera_ = source;
    gst_object_unref(source);
    cameraIndex_ = (cameraIndex_ + 1) % cameraChoices_.size();
    // Open or closed as the camera before it; a closed test picture runs on behind the gate.
    const bool isDevice = !g_str_has_suffix(GST_OBJECT_NAME(gst_element_get_factory(camera_)), "testsrc");
    if (cameraOpen_ || !isDevice)
        gst_element_sync_state_with_parent(camera_);
    else
        gst_element_set_locked_state(camera_, TRUE);
    return true;
}

QStringList GstDevices::cameras() const
{
    QStringList ordered;
    for (qsizetype step = 0; step < cameraChoices_.size(); ++step)
        ordered << cameraChoices_.at((cameraIndex_ + step) % cameraChoices_.size());
    return ordered;
}

void GstDevices::latencyChanged()
{
    // By itself the pipeline agrees on its latency only as it starts. On a loaded machine the speaker may
    // have its first sound before the start is over, and then the one agreement comes while the mixer's
    // silence, not yet settled on its format, cannot tell its latency: the pipeline settles on none. The
    // speaker plays each piece of the mix at its time plus that latency, and the mixer sends it on only
    // after the latency of its inputs, so nearly all of it came too late and was left out, and the others
    // were heard faintly or not at all for as long as the devices lived. Each element says when its
    // latency has changed, the speaker among them once it knows its format, and the pipeline agrees on it
    // again then, on the owner's thread.
    relay_->post([this] { gst_bin_recalculate_latency(GST_BIN(pipeline_)); });
}

void GstDevices::reportError(GstMessage* message)
{
    logStreamError(message);
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    const auto reason = QString::fromUtf8(error ? error->message : "unknown");
    auto* origin = GST_MESSAGE_SRC(message);
    g_clear_error(&error);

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

} // namespace jorvex::rtc::gstmedia
