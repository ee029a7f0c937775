/*
 * Runs the life of one WebRTC connection, from building its pipeline to taking it apart. A
 * publishing peer is fed by the devices' streams and makes the offer itself; a subscribing peer
 * receives, and answers the offers it is given. GStreamer's callbacks hold the shared block rather
 * than the peer: those that need the peer's elements enter it under the block's lock, and what the
 * owner has to hear goes through the relay to the owner's thread. Descriptions and candidates
 * leave by that relay too. Teardown depends on order: detach first, then signals, feeds, the
 * pipeline's threads, and last the pipeline itself.
 */
#include "GstMediaParts.h"

namespace jorvex::rtc::gstmedia {

// Everything is connected and linked while the pipeline is still stopped, and the devices' feeds
// are added after it starts. Until then each source is only remembered in feeds_, so no device
// thread pushes into a half-built peer.
GstPeer::GstPeer(GstDevices& devices, bool publishing, bool video, const IceSettings& ice,
                 const Events& events)
    : devices_(devices), publishing_(publishing), events_(events)
{
    // The signal handlers and promises below each get a heap copy of this pointer, so the block
    // can outlive the peer. A callback that finds alive false does nothing.
    shared_ = std::make_shared<Shared>();
    shared_->relay = relay_;
    shared_->peer = this;
    // Counts across all peers of the process, so the names never repeat: the first is peer-1, the
    // second peer-2. The name appears in the path that logStreamError writes, which tells the
    // connections apart in the log.
    static std::atomic<int> next = 0;
    pipeline_ = gst_pipeline_new(QString("peer-%1").arg(++next).toUtf8().constData());
    auto* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    // The handler runs on whichever thread posts the message. It drops each one, so nothing
    // gathers in the bus queue.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
                logStreamError(message);
            // A message holds its source, and so the pipeline: the handler that drops it lets go of it.
            gst_message_unref(message);
            return GST_BUS_DROP;
        },
        nullptr, nullptr);
    gst_object_unref(bus);
    webrtc_ = make("webrtcbin");
    // The peer keeps a reference of its own besides the one the pipeline takes later. That keeps
    // the element valid for disconnecting the handlers, and the destructor has to give it back
    // before the pipeline is finished.
    gst_object_ref_sink(webrtc_);
    // All streams share one transport, and the jitter buffer holds received packets for 50 ms to
    // put them back in order.
    g_object_set(webrtc_, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, "latency", jitterLatencyMs,
                 nullptr);
    configureIce(ice);

    handlers_.push_back(g_signal_connect_data(
        webrtc_, "on-ice-candidate",
        G_CALLBACK(+[](GstElement*, guint mLine, gchar* candidate, gpointer data) {
            auto& shared = sharedFrom<Shared>(data);
            // The text is copied because the string belongs to the signal. The bare peer pointer
            // is sound only because detach() closes the relay, which discards queued calls, before
            // the peer goes.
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

    // The peer is put together before its pipeline starts, so that it asks to negotiate once, for all its
    // streams.
    gst_bin_add(GST_BIN(pipeline_), webrtc_);
    if (publishing_) {
        linkPublished(video);
    } else {
        // The offer is matched against receiving transceivers of the same codecs.
        for (const auto* caps : {audioCaps, videoCaps}) {
            // One receiving transceiver for Opus and one for VP8, made before any offer arrives.
            // The signal hands back a reference that is not needed here, so it is dropped at once.
            auto* parsed = gst_caps_from_string(caps);
            GstWebRTCRTPTransceiver* transceiver = nullptr;
            g_signal_emit_by_name(webrtc_, "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY,
                                  parsed, &transceiver);
            gst_caps_unref(parsed);
            if (transceiver)
                gst_object_unref(transceiver);
        }
        // Taken before the pipeline starts, so that it is there before any stream of the other
        // side can show up.
        speakerInput_ = devices_.addSpeakerInput();
    }
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    // Only then do the devices' streams flow in.
    for (const auto& [feed, source] : feeds_)
        feed->add(source);
}

// Belongs on the owner's thread, since closing the relay deletes its context object there. The
// relay's lock is released before the block's lock is taken: callbacks post while holding the
// block's lock, so holding both here in the opposite order could deadlock.
void GstPeer::detach()
{
    relay_->close();
    {
        const QMutexLocker lock(&shared_->mutex);
        // Taking the lock waits for a callback that is inside the peer right now; later ones see
        // the flag and leave.
        shared_->alive = false;
    }
    frames_.setSink(nullptr);
    // The preview belongs to the devices and outlives this peer, so its sink has to be cleared
    // there.
    if (publishing_)
        devices_.setPreviewSink(nullptr);
}

GstPeer::~GstPeer()
{
    // Detached on the owner's thread already when it is let go of through the devices; see retire().
    if (shared_->alive)
        detach();
    // Disconnecting also frees the heap copy of the shared pointer that each handler was given.
    for (const auto handler : handlers_)
        g_signal_handler_disconnect(webrtc_, handler);
    // The devices stop handing it their streams, so that none of their threads is inside the peer as it
    // stops; the peer's own threads end with its pipeline, and with them what it plays into the speaker.
    for (const auto& [feed, source] : feeds_)
        feed->remove(source);
    // Returns once the streaming threads have stopped. Only after that may the speaker input go,
    // because those threads push into it.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    if (speakerInput_)
        devices_.removeSpeakerInput(speakerInput_);
    auto* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline_));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    // This reference has to go before the next call: otherwise the element would outlive the
    // pipeline and not end on the clock's thread with it.
    gst_object_unref(webrtc_);
    finishOnTheClockThread(pipeline_);
}

// Runs from the constructor, before gathering can begin, so the settings hold for the first
// candidate. Properties are looked up before use because the ICE agent is an object whose class
// may lack them; a missing one leaves that setting at its default.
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
            // Only the listed addresses are then used for host candidates. With an empty list
            // libnice finds the machine's addresses itself. An entry that does not parse as an
            // address is skipped.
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

// Builds one source per own stream and links it to a new sink pad of webrtcbin, sound first and
// then pictures. The sources belong to the pipeline; feeds_ only points at them, and the
// constructor and destructor use it to add them to the feeds and remove them.
void GstPeer::linkPublished(bool video)
{
    const auto attach = [&](StreamFeed& feed, const QString& description) {
        const auto capsText = description.toUtf8();
        const char* caps = capsText.constData();
        auto* source = makePushedSource(caps);
        gst_bin_add(GST_BIN(pipeline_), source);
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
        auto* sourcePad = gst_element_get_static_pad(source, "src");
        gst_pad_link(sourcePad, webrtcSink);
        // The media server's requests for a key frame go on to the encoder.
        gst_pad_add_probe(
            sourcePad, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM,
            [](GstPad*, GstPadProbeInfo* info, gpointer data) {
                // The feed gets a reference of its own because sendUpstream() uses one up, while
                // the event itself travels on to the source. The probe keeps a bare pointer to the
                // feed, so the devices have to outlive the peer.
                auto* event = GST_PAD_PROBE_INFO_EVENT(info);
                if (GST_EVENT_TYPE(event) == GST_EVENT_CUSTOM_UPSTREAM &&
                    gst_event_has_name(event, "GstForceKeyUnit"))
                    static_cast<StreamFeed*>(data)->sendUpstream(gst_event_ref(event));
                return GST_PAD_PROBE_OK;
            },
            &feed, nullptr);
        gst_object_unref(sourcePad);
        gst_object_unref(webrtcSink);
        feeds_.emplace_back(&feed, source);
    };
    // The caps carry the stream's fixed source number, so an SSRC of 1234 gives
    // "...,payload=111,ssrc=(uint)1234". The same text serves as the source's caps and as the
    // codec preference, which keeps the offer and the packets in agreement.
    attach(devices_.audioOut(), QString("%1,ssrc=(uint)%2").arg(audioCaps).arg(devices_.audioSsrc()));
    // Pictures are sent only if they were asked for and the devices have a camera; otherwise the
    // offer holds sound alone.
    hasVideo_ = video && devices_.videoOut();
    if (hasVideo_)
        attach(*devices_.videoOut(), QString("%1,ssrc=(uint)%2").arg(videoCaps).arg(devices_.videoSsrc()));

    // Only sending: nothing comes back on the own streams.
    GArray* transceivers = nullptr;
    g_signal_emit_by_name(webrtc_, "get-transceivers", &transceivers);
    for (guint index = 0; transceivers && index < transceivers->len; ++index)
        g_object_set(g_array_index(transceivers, GstWebRTCRTPTransceiver*, index), "direction",
                     GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, nullptr);
    if (transceivers)
        g_array_unref(transceivers);
}

// Starts the offer and returns without waiting for it. The promise's function gets the offer
// later, perhaps on another thread, and so enters the peer through withPeer() again. When the
// reply holds no offer, nothing is sent.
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

// Applies the peer's own offer or answer and then passes its text to the owner. The description
// stays the caller's to free, so the text is copied into the posted call. Callers hold the block's
// lock through withPeer(), so the peer cannot be detached halfway.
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

// An answer ends the exchange; an offer starts a chain in which applying it leads to creating an
// answer, and that to sendLocal(). Each step begins in the promise of the one before, so no thread
// waits. A refusal is posted even when the text fails to parse right here, so the owner never
// hears of it from inside its own call.
void GstPeer::setRemoteDescription(const QString& type, const QString& sdp)
{
    GstSDPMessage* message = nullptr;
    gst_sdp_message_new(&message);
    const auto bytes = sdp.toUtf8();
    if (gst_sdp_message_parse_buffer(reinterpret_cast<const guint8*>(bytes.constData()), guint(bytes.size()),
                                     message) != GST_SDP_OK) {
        // Only this path frees the message: once a description is made from it, the description
        // owns it and frees it.
        gst_sdp_message_free(message);
        relay_->post([this, type] { refuse("the " + type + " is not a session description"); });
        return;
    }
    // Any type other than exactly "offer" is handled as an answer.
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
            // The peer may have been detached while the offer was being applied; then no answer is
            // created.
            shared.withPeer([data](GstPeer& peer) {
                // The second promise needs its own copy of the shared pointer, since the first
                // one's copy goes with the first promise.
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

// An empty candidate marks the end of the other side's list and is not passed on. The index says
// which media section of the description the candidate belongs to.
void GstPeer::addRemoteCandidate(int mLineIndex, const QString& candidate)
{
    if (candidate.isEmpty())
        return;
    g_signal_emit_by_name(webrtc_, "add-ice-candidate", guint(mLineIndex), candidate.toUtf8().constData());
}

} // namespace jorvex::rtc::gstmedia
