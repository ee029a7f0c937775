#include "GstMediaParts.h"

namespace jorvex::rtc::gstmedia {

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

} // namespace jorvex::rtc::gstmedia
