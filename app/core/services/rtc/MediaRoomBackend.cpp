#include "core/services/rtc/MediaRoomBackend.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"
#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RoomReplies.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "core/utils/Log.h"

#include <QJsonArray>

namespace jorvex {

using namespace roomReplies;

namespace {

constexpr Duration reconnectPause = 1s;
constexpr Duration leaveLimit = 2s;

} // namespace

MediaRoomBackend::MediaRoomBackend(QUrl server, rtc::MediaSources sources)
    : server_(std::move(server)),
      sources_(std::move(sources)),
      signalling_(server_),
      feeds_(signalling_, roster_, params_, privateId_,
             {.inRoom = [this] { return phase_ == Phase::inRoom; },
              .makePeer =
                  [this](const rtc::MediaPeer::Events& events) {
                      return devices_->subscribe(iceSettings(), events);
                  },
              .reportRemote = [this](FeedSubscriptions::Report call) { reportRemote(std::move(call)); }})
{
    prepareMediaStack();
    connect(&signalling_, &RoomSignalling::opened, this, [this] {
        signalling_.createSession([this](const QJsonObject& answer) {
            if (isFailure(answer)) {
                if (errorCode(answer) == 403 && phase_ == Phase::reconnecting)
                    report([](const Listener& listener) { listener.requestToken(); });
                if (phase_ == Phase::entering)
                    failEntry(-errorCode(answer), errorText(answer));
                else
                    onLost();
                return;
            }
            signalling_.attach([this](const QJsonObject& attached) {
                if (isFailure(attached)) {
                    phase_ == Phase::entering ? failEntry(-errorCode(attached), errorText(attached))
                                              : onLost();
                    return;
                }
                publisherHandle_ = attached["data"]["id"].toInteger();
                joinAsPublisher();
            });
        });
    });
    connect(&signalling_, &RoomSignalling::lost, this, &MediaRoomBackend::onLost);
    connect(&signalling_, &RoomSignalling::tokenRefused, this, [this] {
        if (phase_ == Phase::inRoom)
            report([](const Listener& listener) { listener.requestToken(); });
    });
    connect(&signalling_, &RoomSignalling::handleEvent, this,
            [this](qint64 handle, const QJsonObject& message) {
                if (handle == publisherHandle_) {
                    onPublisherEvent(message);
                    return;
                }
                feeds_.handleEvent(handle, message);
            });
}

MediaRoomBackend::~MediaRoomBackend()
{
    signalling_.disconnect(this);
    signalling_.close();
    dropPeers();
    closeDevices();
}

void MediaRoomBackend::enterRoom(const EnterParams& params)
{
    params_ = params;
    phase_ = Phase::entering;
    entered_ = false;
    heldRemoteReports_.clear();
    roster_.reset(params.userId, params.capacity);
    feeds_.forgetFeedViews();
    entryStarted_.start();
    enter(params);
}

Task<> MediaRoomBackend::enter(EnterParams params)
{
    if (!devices_) {
        // GStreamer starts off the event loop; the devices are then opened on this thread, which hears
        // from them.
        auto* open = co_await inBackground([]() -> decltype(jorvex_open_media)* {
            const auto start = reinterpret_cast<decltype(jorvex_start_media)*>(
                resolveInDataLibrary("rtcmedia", "jorvex_start_media"));
            if (!start || !start())
                return nullptr;
            return reinterpret_cast<decltype(jorvex_open_media)*>(
                resolveInDataLibrary("rtcmedia", "jorvex_open_media"));
        });
        if (phase_ != Phase::entering)
            co_return;
        rtc::MediaDevices::Events events;
        events.deviceFailed = [this](const QString& device, const QString& reason) {
            const int code = device == "microphone" ? roomErrors::microphoneFailed
                             : device == "camera"   ? roomErrors::cameraFailed
                             : device == "speaker"  ? roomErrors::speakerFailed
                                                    : roomErrors::mediaFailed;
            logLine("Rtc") << "Device failed:" << device << reason;
            if (device == "camera") {
                cameraWanted_ = false;
                videoSendingWanted_ = false;
                applyVideoSending();
            }
            report([code, text = "The " + device + " cannot be used: " + reason](const Listener& listener) {
                listener.error(code, text);
            });
        };
        if (open)
            open(sources_, events, devices_);
        if (!devices_) {
            failEntry(roomErrors::mediaUnavailable, "The media libraries cannot be loaded");
            co_return;
        }
        devices_->setMicrophoneMuted(microphoneMuted_);
    }
    bool isNumber = false;
    if (params.roomId.toLongLong(&isNumber) <= 0 || !isNumber) {
        failEntry(roomErrors::mediaServerRefused, "The channel does not name a room");
        co_return;
    }
    connectSignalling();
}

void MediaRoomBackend::connectSignalling()
{
    signalling_.setToken(params_.token);
    signalling_.open();
}

void MediaRoomBackend::joinAsPublisher()
{
    QJsonObject join{{"request", "join"},
                     {"ptype", "publisher"},
                     {"room", params_.roomId.toLongLong()},
                     {"display", params_.userId}};
    if (!params_.privateMapKey.isEmpty())
        join["pin"] = params_.privateMapKey;
    signalling_.message(publisherHandle_, join, {}, [this](const QJsonObject& answer) {
        const auto data = pluginData(answer);
        if (isFailure(answer) || data["videoroom"] != "joined") {
            if (phase_ == Phase::entering)
                failEntry(-errorCode(answer), errorText(answer));
            else
                onLost();
            return;
        }
        privateId_ = data["private_id"].toInteger();
        roster_.setOwnFeed(feedOf(data["id"]));
        publish();
        apply(roster_.renew(data));
        apply(roster_.notePublishers(data["publishers"].toArray()));
    });
}

void MediaRoomBackend::publish()
{
    rtc::MediaPeer::Events events;
    events.description = [this](const QString& type, const QString& sdp) {
        if (type == "offer")
            sendOffer(sdp);
    };
    events.candidate = [this](int mLine, const QString& candidate) {
        signalling_.trickle(publisherHandle_, mLine, candidate);
    };
    events.stateChanged = [this](rtc::PeerState state) {
        if (state == rtc::PeerState::failed && phase_ != Phase::leaving)
            onLost();
    };
    events.descriptionRefused = [this](const QString& reason) { onAnswerUnusable(reason); };
    negotiating_ = true;
    videoSendingSent_ = true;
    publisher_ = devices_->publish(params_.video, iceSettings(), events);
    if (previewViewId_)
        publisher_->setVideoSink(VideoSurfaces::find(*previewViewId_));
}

void MediaRoomBackend::sendOffer(const QString& sdp)
{
    negotiating_ = true;
    const QJsonObject configure{{"request", "configure"}, {"audio", true}, {"video", params_.video}};
    signalling_.message(publisherHandle_, configure, {{"type", "offer"}, {"sdp", sdp}},
                        [this](const QJsonObject& answer) {
                            negotiating_ = false;
                            if (!publisher_)
                                return;
                            const auto jsep = answer["jsep"].toObject();
                            if (isFailure(answer)) {
                                onAnswerUnusable("the offer was refused: " + errorText(answer));
                                return;
                            }
                            if (jsep["type"] != "answer" || jsep["sdp"].toString().isEmpty()) {
                                onAnswerUnusable("the reply carries no answer");
                                return;
                            }
                            publisher_->setRemoteDescription("answer", jsep["sdp"].toString());
                            applyVideoSending();
                        });
}

void MediaRoomBackend::onAnswerUnusable(const QString& reason)
{
    // Waiting for the connection would only end when ICE gives up, and would blame the network.
    logLine("Rtc") << "The media server's answer to the own offer is unusable:" << reason;
    if (phase_ == Phase::entering)
        failEntry(roomErrors::answerUnusable, "The media server's answer cannot be used: " + reason);
    else if (phase_ == Phase::inRoom || phase_ == Phase::reconnecting)
        onLost();
}

void MediaRoomBackend::applyVideoSending()
{
    if (!publisher_ || negotiating_ || !params_.video || videoSendingWanted_ == videoSendingSent_)
        return;
    videoSendingSent_ = videoSendingWanted_;
    negotiating_ = true;
    publisher_->setVideoSending(videoSendingWanted_);
}

void MediaRoomBackend::onPublisherEvent(const QJsonObject& message)
{
    const auto kind = message["janus"].toString();
    if (kind == "webrtcup") {
        if (phase_ == Phase::entering) {
            phase_ = Phase::inRoom;
            entered_ = true;
            report([elapsed = std::max<qint64>(1, entryStarted_.elapsed())](const Listener& listener) {
                listener.enterRoom(elapsed);
            });
            for (auto& held : std::exchange(heldRemoteReports_, {}))
                report(std::move(held));
        } else if (phase_ == Phase::reconnecting) {
            phase_ = Phase::inRoom;
            report([](const Listener& listener) { listener.connectionRecovery(); });
        }
    } else if (kind == "hangup") {
        if (phase_ == Phase::inRoom || phase_ == Phase::entering)
            onLost();
    } else if (kind == "trickle") {
        const auto candidate = message["candidate"].toObject();
        if (publisher_ && !candidate["completed"].toBool())
            publisher_->addRemoteCandidate(candidate["sdpMLineIndex"].toInt(),
                                           candidate["candidate"].toString());
    } else if (kind == "event") {
        onRoomEvent(pluginData(message));
    }
}

void MediaRoomBackend::onRoomEvent(const QJsonObject& data)
{
    if (data["videoroom"] == "destroyed") {
        finishExit(2);
        return;
    }
    if (data["leaving"] == "ok") {
        if (data["reason"] == "kicked")
            finishExit(1);
        return;
    }
    apply(roster_.noteRoomEvent(data));
}

void MediaRoomBackend::apply(const RoomRoster::Outcome& outcome)
{
    for (auto& call : listenerCalls(outcome))
        reportRemote(std::move(call));
    syncSubscriptions();
}

void MediaRoomBackend::syncSubscriptions()
{
    feeds_.dropUnfollowed();
    if (phase_ != Phase::entering && phase_ != Phase::inRoom && phase_ != Phase::reconnecting)
        return;
    if (privateId_ == 0 || !signalling_.isOpen())
        return;
    feeds_.subscribeMissing();
}

void MediaRoomBackend::retryParticipant(qint64 feed)
{
    if (feeds_.forgetFailed(feed))
        syncSubscriptions();
}

void MediaRoomBackend::onLost()
{
    switch (phase_) {
    case Phase::idle:
        return;
    case Phase::entering:
        failEntry(roomErrors::mediaServerUnreachable, "The media server cannot be reached");
        return;
    case Phase::leaving:
        finishExit(0);
        return;
    case Phase::inRoom:
        phase_ = Phase::reconnecting;
        signalling_.close();
        dropPeers();
        report([](const Listener& listener) {
            listener.connectionLost();
            listener.tryToReconnect();
        });
        break;
    case Phase::reconnecting:
        signalling_.close();
        dropPeers();
        break;
    }
    reconnect_.once(reconnectPause, [this] {
        if (phase_ == Phase::reconnecting)
            connectSignalling();
    });
}

void MediaRoomBackend::failEntry(int code, const QString& message)
{
    logLine("Rtc") << "Entry failed:" << code << message;
    phase_ = Phase::idle;
    heldRemoteReports_.clear();
    roster_.clear();
    privateId_ = 0;
    signalling_.close();
    dropPeers();
    closeDevices();
    report([code, message](const Listener& listener) {
        listener.error(code, message);
        listener.enterRoom(code < 0 ? code : -code);
    });
}

void MediaRoomBackend::exitRoom()
{
    if (phase_ == Phase::idle || phase_ == Phase::leaving)
        return;
    const bool canSayGoodbye = phase_ == Phase::inRoom && signalling_.isOpen() && publisherHandle_ > 0;
    phase_ = Phase::leaving;
    reconnect_.stop();
    // The microphone and camera stop at once; the goodbye only tells the others.
    dropPeers();
    closeDevices();
    if (!canSayGoodbye) {
        report([this](const Listener&) { finishExit(0); });
        return;
    }
    signalling_.message(publisherHandle_, {{"request", "leave"}}, {},
                        [this](const QJsonObject&) { finishExit(0); });
    exitDeadline_.once(leaveLimit, [this] { finishExit(0); });
}

void MediaRoomBackend::finishExit(int reason)
{
    if (phase_ == Phase::idle)
        return;
    phase_ = Phase::idle;
    entered_ = false;
    heldRemoteReports_.clear();
    exitDeadline_.stop();
    reconnect_.stop();
    signalling_.close();
    dropPeers();
    closeDevices();
    publisherHandle_ = 0;
    privateId_ = 0;
    roster_.clear();
    report([reason](const Listener& listener) { listener.exitRoom(reason); });
}

void MediaRoomBackend::renewToken(const QString& token, const QString& privateMapKey)
{
    params_.token = token;
    if (!privateMapKey.isEmpty())
        params_.privateMapKey = privateMapKey;
    signalling_.setToken(token);
}

void MediaRoomBackend::startLocalAudio()
{
    microphoneWanted_ = true;
    if (devices_)
        devices_->setMicrophoneOpen(true);
}

void MediaRoomBackend::stopLocalAudio()
{
    microphoneWanted_ = false;
    if (devices_)
        devices_->setMicrophoneOpen(false);
}

void MediaRoomBackend::muteLocalAudio(bool muted)
{
    microphoneMuted_ = muted;
    if (devices_)
        devices_->setMicrophoneMuted(muted);
}

void MediaRoomBackend::startLocalPreview(bool /*frontCamera*/, std::optional<int> viewId)
{
    cameraWanted_ = true;
    previewViewId_ = viewId;
    if (devices_)
        devices_->setCameraOpen(true);
    if (publisher_)
        publisher_->setVideoSink(viewId ? VideoSurfaces::find(*viewId) : nullptr);
}

void MediaRoomBackend::switchCamera()
{
    // Devices opened afresh, after a lost link, start with the camera chosen last.
    if (devices_ && devices_->switchCamera())
        sources_.camera = devices_->cameras().join(',');
}

void MediaRoomBackend::stopLocalPreview()
{
    cameraWanted_ = false;
    if (devices_)
        devices_->setCameraOpen(false);
}

void MediaRoomBackend::muteLocalVideo(bool muted)
{
    videoSendingWanted_ = !muted;
    applyVideoSending();
}

void MediaRoomBackend::startRemoteView(const QString& userId, int viewId, QSize shownSize)
{
    feeds_.bindUserVideo(userId, viewId, shownSize);
}

void MediaRoomBackend::stopRemoteView(const QString& userId)
{
    feeds_.unbindUserVideo(userId);
}

void MediaRoomBackend::startParticipantView(qint64 feed, int viewId, QSize shownSize)
{
    feeds_.bindFeedVideo(feed, viewId, shownSize);
}

void MediaRoomBackend::stopParticipantView(qint64 feed)
{
    feeds_.unbindFeedVideo(feed);
}

bool MediaRoomBackend::isCapturing() const
{
    return devices_ && (devices_->isMicrophoneOpen() || devices_->isCameraOpen());
}

void MediaRoomBackend::dropPeers()
{
    // The media server forgets the subscriptions with the session; a new one subscribes afresh.
    std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
    feeds_.takePeers(peers);
    if (publisher_)
        peers.push_back(std::move(publisher_));
    negotiating_ = false;
    retire(std::move(peers), nullptr);
}

void MediaRoomBackend::closeDevices()
{
    dropPeers();
    retire({}, std::move(devices_));
}

void MediaRoomBackend::reportRemote(std::function<void(const Listener&)> call)
{
    // Others in the room are told of once the own entry has succeeded, as the room's first news after it:
    // the call counts as connected when the other party is there, and the own media is not up before.
    if (phase_ == Phase::entering)
        heldRemoteReports_.push_back(std::move(call));
    else
        report(std::move(call));
}

void MediaRoomBackend::report(std::function<void(const Listener&)> call)
{
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)] { call(listener_); }, Qt::QueuedConnection);
}

rtc::IceSettings MediaRoomBackend::iceSettings() const
{
    return iceSettingsFor(server_);
}

} // namespace jorvex
