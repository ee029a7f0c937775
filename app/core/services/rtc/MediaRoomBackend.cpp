#include "core/services/rtc/MediaRoomBackend.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "core/utils/Log.h"

#include <QJsonArray>
#include <QNetworkInterface>
#include <QThreadPool>

namespace jorvex {
namespace {

constexpr Duration reconnectPause = 1s;
constexpr Duration leaveLimit = 2s;

QJsonObject pluginData(const QJsonObject& message)
{
    return message["plugindata"]["data"].toObject();
}

bool publishesVideo(const QJsonObject& publisher)
{
    for (const auto& value : publisher["streams"].toArray()) {
        const auto stream = value.toObject();
        if (stream["type"] == "video" && !stream["disabled"].toBool())
            return true;
    }
    return false;
}

QString errorText(const QJsonObject& answer)
{
    const auto data = pluginData(answer);
    if (data.contains("error"))
        return data["error"].toString();
    return answer["error"]["reason"].toString();
}

int errorCode(const QJsonObject& answer)
{
    const auto data = pluginData(answer);
    if (data.contains("error_code"))
        return data["error_code"].toInt();
    return answer["error"]["code"].toInt();
}

bool isFailure(const QJsonObject& answer)
{
    return answer["janus"] == "error" || pluginData(answer).contains("error_code");
}

} // namespace

rtc::MediaSources defaultMediaSources()
{
    rtc::MediaSources sources;
    sources.microphone = qEnvironmentVariable("JORVEX_MICROPHONE");
    sources.camera = qEnvironmentVariable("JORVEX_CAMERA");
    sources.speaker = qEnvironmentVariable("JORVEX_SPEAKER");
    return sources;
}

void prepareMediaStack()
{
    static bool started = false;
    if (std::exchange(started, true))
        return;
    QThreadPool::globalInstance()->start([] {
        const auto start = reinterpret_cast<decltype(jorvex_start_media)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_start_media"));
        const auto identity = reinterpret_cast<decltype(jorvex_prepare_media_identity)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_prepare_media_identity"));
        if (start && identity && start())
            identity();
    });
}

MediaRoomBackend::MediaRoomBackend(QUrl server, rtc::MediaSources sources)
    : server_(std::move(server)), sources_(std::move(sources)), signalling_(server_)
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
                for (const auto& [feed, remote] : remotes_) {
                    if (remote.handle == handle) {
                        onSubscriberEvent(feed, message);
                        return;
                    }
                }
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
        publish();
        renewRemotes(data);
        notePublishers(data["publishers"].toArray());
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
                            const auto jsep = answer["jsep"].toObject();
                            if (isFailure(answer) || jsep["type"] != "answer" || !publisher_) {
                                logLine("Rtc") << "Publishing refused:" << errorText(answer);
                                return;
                            }
                            publisher_->setRemoteDescription("answer", jsep["sdp"].toString());
                            applyVideoSending();
                        });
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
    if (data.contains("publishers"))
        notePublishers(data["publishers"].toArray());
    if (data.contains("joining")) {
        const auto joining = data["joining"].toObject();
        const auto userId = joining["display"].toString();
        if (!userId.isEmpty() && !remotes_.contains(joining["id"].toInteger())) {
            remotes_.emplace(joining["id"].toInteger(), Remote{.userId = userId});
            reportRemote([userId](const Listener& listener) { listener.remoteUserEnterRoom(userId); });
        }
    }
    for (const auto* key : {"leaving", "kicked"}) {
        if (!data[key].isDouble())
            continue;
        const auto feed = data[key].toInteger();
        if (!remotes_.contains(feed))
            continue;
        const auto userId = remotes_.at(feed).userId;
        unsubscribe(feed);
        remotes_.erase(feed);
        // A participant whose earlier session the media server still lists has not left while a later one
        // is there.
        if (std::ranges::none_of(remotes_, [&](const auto& entry) { return entry.second.userId == userId; }))
            reportRemote([userId](const Listener& listener) { listener.remoteUserLeaveRoom(userId, 0); });
    }
    if (data["unpublished"].isDouble()) {
        const auto feed = data["unpublished"].toInteger();
        if (remotes_.contains(feed)) {
            unsubscribe(feed);
            auto& remote = remotes_[feed];
            if (std::exchange(remote.hasVideo, false))
                reportRemote([userId = remote.userId](const Listener& listener) {
                    listener.userVideoAvailable(userId, false);
                });
        }
    }
}

void MediaRoomBackend::renewRemotes(const QJsonObject& joined)
{
    // A new session, after the link was lost, finds the room as its answer lists it; a media server that
    // restarted gave everyone a new id. Whoever it lists again goes on under that id, and whoever it leaves
    // out went while the link was down.
    std::vector<std::pair<qint64, QString>> listed;
    for (const auto* key : {"publishers", "attendees"}) {
        for (const auto& value : joined[key].toArray()) {
            const auto entry = value.toObject();
            if (entry["id"].toInteger() != 0 && !entry["display"].toString().isEmpty())
                listed.emplace_back(entry["id"].toInteger(), entry["display"].toString());
        }
    }
    QHash<QString, bool> carried;
    QStringList gone;
    for (const auto& [feed, remote] : std::exchange(remotes_, {})) {
        if (std::ranges::any_of(listed, [&](const auto& entry) { return entry.second == remote.userId; }))
            carried[remote.userId] = carried.value(remote.userId) || remote.hasVideo;
        else if (!gone.contains(remote.userId))
            gone << remote.userId;
    }
    for (const auto& [feed, userId] : listed) {
        if (carried.contains(userId) && !remotes_.contains(feed))
            remotes_.emplace(feed, Remote{.userId = userId, .hasVideo = carried.value(userId)});
    }
    for (const auto& userId : gone)
        reportRemote([userId](const Listener& listener) { listener.remoteUserLeaveRoom(userId, 1); });
}

void MediaRoomBackend::notePublishers(const QJsonArray& publishers)
{
    for (const auto& value : publishers) {
        const auto publisher = value.toObject();
        const auto feed = publisher["id"].toInteger();
        const auto userId = publisher["display"].toString();
        if (feed == 0 || userId.isEmpty())
            continue;
        if (!remotes_.contains(feed)) {
            remotes_.emplace(feed, Remote{.userId = userId});
            reportRemote([userId](const Listener& listener) { listener.remoteUserEnterRoom(userId); });
        }
        auto& remote = remotes_[feed];
        const bool video = publishesVideo(publisher);
        if (std::exchange(remote.hasVideo, video) != video)
            reportRemote(
                [userId, video](const Listener& listener) { listener.userVideoAvailable(userId, video); });
        if (remote.handle == 0)
            subscribe(feed);
    }
}

void MediaRoomBackend::subscribe(qint64 feed)
{
    remotes_[feed].handle = -1;
    signalling_.attach([this, feed](const QJsonObject& attached) {
        if (!remotes_.contains(feed) || isFailure(attached))
            return;
        const auto handle = attached["data"]["id"].toInteger();
        remotes_[feed].handle = handle;
        QJsonObject join{{"request", "join"},
                         {"ptype", "subscriber"},
                         {"room", params_.roomId.toLongLong()},
                         {"private_id", privateId_},
                         {"streams", QJsonArray{QJsonObject{{"feed", feed}}}}};
        if (!params_.privateMapKey.isEmpty())
            join["pin"] = params_.privateMapKey;
        signalling_.message(handle, join, {}, [this, feed](const QJsonObject& answer) {
            if (!isFailure(answer))
                onSubscriberEvent(feed, answer);
            else
                logLine("Rtc") << "Subscribing refused:" << errorText(answer);
        });
    });
}

void MediaRoomBackend::onSubscriberEvent(qint64 feed, const QJsonObject& message)
{
    auto& remote = remotes_[feed];
    const auto kind = message["janus"].toString();
    if (kind == "trickle") {
        const auto candidate = message["candidate"].toObject();
        if (remote.peer && !candidate["completed"].toBool())
            remote.peer->addRemoteCandidate(candidate["sdpMLineIndex"].toInt(),
                                            candidate["candidate"].toString());
        return;
    }
    const auto jsep = message["jsep"].toObject();
    if (jsep["type"] != "offer")
        return;
    if (!remote.peer) {
        rtc::MediaPeer::Events events;
        const auto handle = remote.handle;
        events.description = [this, handle](const QString& type, const QString& sdp) {
            if (type == "answer")
                signalling_.message(handle, {{"request", "start"}}, {{"type", "answer"}, {"sdp", sdp}}, {});
        };
        events.candidate = [this, handle](int mLine, const QString& candidate) {
            signalling_.trickle(handle, mLine, candidate);
        };
        remote.peer = devices_->subscribe(iceSettings(), events);
        if (const auto view = remoteViews_.constFind(remote.userId); view != remoteViews_.cend())
            remote.peer->setVideoSink(VideoSurfaces::find(*view));
    }
    remote.peer->setRemoteDescription("offer", jsep["sdp"].toString());
}

void MediaRoomBackend::unsubscribe(qint64 feed)
{
    if (!remotes_.contains(feed))
        return;
    auto& remote = remotes_[feed];
    if (remote.handle > 0)
        signalling_.detach(remote.handle);
    remote.handle = 0;
    remote.peer.reset();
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

void MediaRoomBackend::startRemoteView(const QString& userId, int viewId)
{
    remoteViews_.insert(userId, viewId);
    for (auto& [feed, remote] : remotes_) {
        if (remote.userId == userId && remote.peer)
            remote.peer->setVideoSink(VideoSurfaces::find(viewId));
    }
}

void MediaRoomBackend::stopRemoteView(const QString& userId)
{
    remoteViews_.remove(userId);
    for (auto& [feed, remote] : remotes_) {
        if (remote.userId == userId && remote.peer)
            remote.peer->setVideoSink(nullptr);
    }
}

bool MediaRoomBackend::isCapturing() const
{
    return devices_ && (devices_->isMicrophoneOpen() || devices_->isCameraOpen());
}

void MediaRoomBackend::dropPeers()
{
    for (auto& [feed, remote] : remotes_) {
        remote.peer.reset();
        remote.handle = 0;
    }
    publisher_.reset();
    negotiating_ = false;
}

void MediaRoomBackend::closeDevices()
{
    dropPeers();
    devices_.reset();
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
    // A media server on this machine is reached on a device that carries a loopback address without being
    // the loopback device, which ICE does not use; the client then gathers on that alone.
    rtc::IceSettings settings;
    const QHostAddress host(server_.host());
    if (!host.isLoopback() && server_.host() != "localhost")
        return settings;
    for (const auto& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack) ||
            !interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const auto& entry : interface.addressEntries()) {
            if (entry.ip().isLoopback() && entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                settings.localAddresses.append(entry.ip().toString());
        }
    }
    return settings;
}

} // namespace jorvex
