/*
 * Builds the receiving side of a peer and reports its connection. Each incoming audio or video pad
 * gets its own decoding branch, which ends in an appsink that hands sound to the speaker's mixer
 * or pictures to frames_. The size a view asks for goes into a FrameSizing shared with the video
 * branch, where a pad probe applies it on the streaming thread. Events noticed on GStreamer's
 * threads reach the owner through relay_.
 */
#include "GstMediaParts.h"

namespace jorvex::rtc::gstmedia {

void GstPeer::setVideoSink(QObject* sink)
{
    if (publishing_)
        devices_.setPreviewSink(sink);
    else
        frames_.setSink(sink);
}

// An owner that handles descriptionRefused hears only that; the failed state is the fallback, so
// that a refusal still ends the wait of an owner that watches states alone.
void GstPeer::refuse(const QString& reason)
{
    if (events_.descriptionRefused)
        events_.descriptionRefused(reason);
    else if (events_.stateChanged)
        events_.stateChanged(PeerState::failed);
}

// The caller owns the returned caps. An empty size leaves width and height open, so pictures keep
// their own size; 320x180 fixes both. Square pixels are demanded with a size, so the scaler has to
// keep the proportions with borders instead of changing the pixel shape.
GstCaps* FrameSizing::caps(QSize size)
{
    auto* caps = gst_caps_from_string("video/x-raw,format=RGBA");
    if (!size.isEmpty())
        gst_caps_set_simple(caps, "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT, size.height(),
                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    return caps;
}

void FrameSizing::attach(const std::shared_ptr<FrameSizing>& sizing, GstElement* scaler, GstElement* filter)
{
    struct Branch {
        std::shared_ptr<FrameSizing> sizing;
        GstElement* filter;
        QSize applied;
    };
    // The probe owns this branch: its reference on the filter and its share of the sizing last
    // until the probe is removed, when the destroy callback below gives both back.
    auto* branch = new Branch{sizing, GST_ELEMENT(gst_object_ref(filter)), sizing->wanted()};
    auto* caps = FrameSizing::caps(branch->applied);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    auto* pad = gst_element_get_static_pad(scaler, "sink");
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo*, gpointer data) {
            // Only this thread negotiates the branch's formats, so the new size is settled on as a whole.
            auto& branch = *static_cast<Branch*>(data);
            // The caps are set only when the size differs from the applied one, since each change
            // makes the branch negotiate its format again.
            if (const auto wanted = branch.sizing->wanted(); wanted != branch.applied) {
                branch.applied = wanted;
                auto* caps = FrameSizing::caps(wanted);
                g_object_set(branch.filter, "caps", caps, nullptr);
                gst_caps_unref(caps);
            }
            return GST_PAD_PROBE_OK;
        },
        branch,
        [](gpointer data) {
            auto* branch = static_cast<Branch*>(data);
            gst_object_unref(branch->filter);
            delete branch;
        });
    gst_object_unref(pad);
}

void GstPeer::setVideoSize(QSize size)
{
    if (!publishing_)
        sizing_->request(size);
}

void GstPeer::setVideoSending(bool sending)
{
    if (!publishing_ || !hasVideo_)
        return;
    GstWebRTCRTPTransceiver* transceiver = nullptr;
    // Transceivers are counted from 0, so this asks for the second one. The signal hands over a
    // reference, which is released below.
    g_signal_emit_by_name(webrtc_, "get-transceiver", 1, &transceiver);
    if (!transceiver)
        return;
    g_object_set(transceiver, "direction",
                 sending ? GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY
                         : GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_INACTIVE,
                 nullptr);
    gst_object_unref(transceiver);
    // A new direction takes effect only once both sides have agreed on it through another offer
    // and answer.
    negotiate();
}

void GstPeer::padAdded(GstPad* pad)
{
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    // A pad may not have settled its caps yet; the query then tells what it can carry, which is
    // enough to read the media type.
    auto* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QString media =
        QString::fromUtf8(gst_structure_get_string(gst_caps_get_structure(caps, 0), "media"));
    gst_caps_unref(caps);

    GstElement* branch = nullptr;
    if (media == "audio") {
        // The sound goes on into the speaker's mixer through a source of the devices' own, which the
        // devices' threads take from there.
        branch = parse("rtpopusdepay ! opusdec plc=true ! audioconvert ! audioresample ! "
                       "audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved ! "
                       "appsink name=sound sync=false async=false");
        auto* sound = gst_bin_get_by_name(GST_BIN(branch), "sound");
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* sink, gpointer data) {
            if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
                // The buffer still belongs to the sample, so the sample is released only after the
                // push. A null sample, as at the end of the stream, is passed over.
                pushRestamped(static_cast<GstElement*>(data), gst_sample_get_buffer(sample));
                gst_sample_unref(sample);
            }
            return GST_FLOW_OK;
        };
        // The callbacks are copied, so the local struct may go. speakerInput_ is passed without a
        // destroy callback and has to outlive this sink's use of it.
        gst_app_sink_set_callbacks(GST_APP_SINK(sound), &callbacks, speakerInput_, nullptr);
        gst_object_unref(sound);
    } else if (media == "video") {
        // A view that shows the pictures smaller gets them at its own size, borders kept in proportion. They
        // are scaled before their colours are converted, which then covers only the pixels that are shown.
        branch = parse("rtpvp8depay ! vp8dec ! videoscale name=scale ! videoconvert ! capsfilter name=size ! "
                       "appsink name=frames sync=false async=false max-buffers=1 drop=true");
        auto* scaler = gst_bin_get_by_name(GST_BIN(branch), "scale");
        auto* filter = gst_bin_get_by_name(GST_BIN(branch), "size");
        FrameSizing::attach(sizing_, scaler, filter);
        gst_object_unref(filter);
        gst_object_unref(scaler);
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
    // The branch joins the pipeline before it is linked, since pads link only within a common
    // parent, and it takes on the pipeline's state last, when its input is already connected.
    gst_bin_add(GST_BIN(pipeline_), branch);
    auto* sink = gst_element_get_static_pad(branch, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
    gst_element_sync_state_with_parent(branch);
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
    // The new and disconnected states end here and are not reported.
    default:
        break;
    }
    // The value is copied into the job, so the owner hears the state read here even if the
    // connection has moved on before the job runs.
    if (reported)
        relay_->post([this, value = *reported] {
            if (events_.stateChanged)
                events_.stateChanged(value);
        });
}

} // namespace jorvex::rtc::gstmedia
