/*
 * Runs one room session as a state machine over phase_: idle, entering, inRoom, reconnecting and
 * leaving. An entry opens the devices, then the signalling, and goes on through session, handle
 * and join to publishing; it succeeds when the publisher's WebRTC link comes up. A reconnection
 * repeats the chain from the signalling on, with the devices kept open. What the server says of
 * others passes through the roster, whose outcomes become listener calls and changed
 * subscriptions. Failures converge on onLost, which picks the reaction by phase, so a method sets
 * phase_ before it closes the link or drops peers.
 */
#include "core/services/rtc/MediaRoomBackend.h"

#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RoomReplies.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "core/utils/Log.h"

#include <QJsonArray>

namespace jorvex {

using namespace roomReplies;

namespace {

// The pause precedes every attempt alike: an attempt that fails comes back to onLost and waits
// this long again, with no count of attempts.
constexpr Duration reconnectPause = 1s;
// Bounds how long a leaving session waits for the server's answer to its goodbye.
constexpr Duration leaveLimit = 2s;

} // namespace

// The feeds keep references to the roster, params_ and privateId_, so later assignments to these
// reach them without being handed over again.
MediaRoomBackend::MediaRoomBackend(QUrl server, rtc::MediaSources sources)
    : server_(std::move(server)),
      signalling_(server_),
      devices_(std::move(sources),
               [this](const QString& device, const QString& reason) { onDeviceFailed(device, reason); }),
      publisher_(signalling_, devices_, params_, publisherHandle_,
                 {.failed =
                      [this] {
                          // While leaving, the exit is ended by the server's answer or the
                          // deadline; onLost would end it at once.
                          if (phase_ != Phase::leaving)
                              onLost();
                      },
                  .answerUnusable = [this](const QString& reason) { onAnswerUnusable(reason); },
                  .iceSettings = [this] { return iceSettings(); }}),
      feeds_(signalling_, roster_, params_, privateId_,
             {.inRoom = [this] { return phase_ == Phase::inRoom; },
              .makePeer =
                  [this](const rtc::MediaPeer::Events& events) {
                      return devices_.get()->subscribe(iceSettings(), events);
                  },
              .reportRemote = [this](FeedSubscriptions::Report call) { reportRemote(std::move(call)); },
              .requestCredentials =
                  [this] { report([](const Listener& listener) { listener.requestToken(); }); }})
{
    prepareMediaStack();
    connect(&signalling_, &RoomSignalling::opened, this, [this] {
        signalling_.createSession([this](const QJsonObject& answer) {
            if (isFailure(answer)) {
                // The listener is asked for a new token, but the retry does not wait for it:
                // onLost schedules the next attempt, which uses whatever params_ holds by then.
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
                // Each session attaches a new handle, and it must be stored before the join, which
                // is addressed to it. Events are also told apart by it.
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
    // Disconnected first, so that nothing the signalling emits while closing calls into an object
    // that is being destroyed.
    signalling_.disconnect(this);
    signalling_.close();
    dropPeers();
    closeDevices();
}

void MediaRoomBackend::enterRoom(const EnterParams& params)
{
    params_ = params;
    // Set before enter() starts, because the opening of the devices goes on only as long as the
    // phase is entering.
    phase_ = Phase::entering;
    entered_ = false;
    heldRemoteReports_.clear();
    roster_.reset(params.userId, params.capacity);
    feeds_.forgetFeedViews();
    entryStarted_.start();
    enter(params);
}

// Takes the parameters by value: the coroutine can be suspended while the devices open, and a
// reference might not outlive the caller.
Task<> MediaRoomBackend::enter(EnterParams params)
{
    const auto opening = co_await devices_.open([this] { return phase_ == Phase::entering; }, params.video);
    if (opening == RoomDevices::Opening::abandoned)
        co_return;
    if (opening == RoomDevices::Opening::unavailable) {
        failEntry(roomErrors::mediaUnavailable, "The media libraries cannot be loaded");
        co_return;
    }
    bool isNumber = false;
    // A failed conversion yields 0, so "12a" is turned away just like "0" or "-5", while "42"
    // passes.
    if (params.roomId.toLongLong(&isNumber) <= 0 || !isNumber) {
        failEntry(roomErrors::mediaServerRefused, "The channel does not name a room");
        co_return;
    }
    connectSignalling();
}

void MediaRoomBackend::connectSignalling()
{
    // Read from params_ on every attempt, so a token renewed during an outage is used by the next
    // connection.
    signalling_.setToken(params_.token);
    signalling_.open();
}

void MediaRoomBackend::joinAsPublisher()
{
    QJsonObject join{{"request", "join"},
                     {"ptype", "publisher"},
                     {"room", params_.roomId.toLongLong()},
                     {"display", params_.userId}};
    // The pin is sent only if there is one; a room without it is joined with no such field.
    if (!params_.privateMapKey.isEmpty())
        join["pin"] = params_.privateMapKey;
    signalling_.message(publisherHandle_, join, {}, [this](const QJsonObject& answer) {
        const auto data = pluginData(answer);
        if (isFailure(answer) || data["videoroom"] != "joined") {
            if (phase_ == Phase::entering) {
                failEntry(-errorCode(answer), errorText(answer));
                return;
            }
            // The room's pin was renewed while the link was down: the next attempt takes the new one.
            if (errorCode(answer) == pinRefused && phase_ == Phase::reconnecting)
                report([](const Listener& listener) { listener.requestToken(); });
            onLost();
            return;
        }
        // Must be stored before the outcomes are applied, since syncSubscriptions subscribes to
        // nobody while it is 0.
        privateId_ = data["private_id"].toInteger();
        roster_.setOwnFeed(feedOf(data["id"]));
        publisher_.publish();
        apply(roster_.renew(data));
        apply(roster_.notePublishers(data["publishers"].toArray()));
    });
}

void MediaRoomBackend::onAnswerUnusable(const QString& reason)
{
    // Waiting for the connection would only end when ICE gives up, and would blame the network.
    logLine("Rtc") << "The media server's answer to the own offer is unusable:" << reason;
    // In the other phases the answer no longer matters and is only logged.
    if (phase_ == Phase::entering)
        failEntry(roomErrors::answerUnusable, "The media server's answer cannot be used: " + reason);
    else if (phase_ == Phase::inRoom || phase_ == Phase::reconnecting)
        onLost();
}

void MediaRoomBackend::onPublisherEvent(const QJsonObject& message)
{
    const auto kind = message["janus"].toString();
    if (kind == "webrtcup") {
        // Joining the room is not yet success; the entry is complete only here, when the media
        // link is up.
        if (phase_ == Phase::entering) {
            phase_ = Phase::inRoom;
            entered_ = true;
            // At least 1, because enterRoom tells success from failure by the sign: an entry
            // within 0 ms reports 1, one of 850 ms reports 850. The time counts from enterRoom and
            // includes opening the devices.
            report([elapsed = std::max<qint64>(1, entryStarted_.elapsed())](const Listener& listener) {
                listener.enterRoom(elapsed);
            });
            // Queued after the call above, so the listener hears of its own entry first and then
            // of the others in the order they were noted.
            for (auto& held : std::exchange(heldRemoteReports_, {}))
                report(std::move(held));
        } else if (phase_ == Phase::reconnecting) {
            phase_ = Phase::inRoom;
            report([](const Listener& listener) { listener.connectionRecovery(); });
        }
    } else if (kind == "hangup") {
        // A hangup while reconnecting is ignored, as that loss is already being handled and onLost
        // would close the link being set up.
        if (phase_ == Phase::inRoom || phase_ == Phase::entering)
            onLost();
    } else if (kind == "trickle") {
        const auto candidate = message["candidate"].toObject();
        if (!candidate["completed"].toBool())
            publisher_.addRemoteCandidate(candidate["sdpMLineIndex"].toInt(),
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
    // The answer "ok" concerns the own departure. Only a kick ends the session here; a departure
    // that was asked for is finished by exitRoom's reply handler. Any other value goes on to the
    // roster.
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

// Can be called at any time and repeatedly. Dropping works in every phase, while subscribing needs
// a live session; what is skipped while the link is down is caught up on when the next join
// applies its outcomes.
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
        // Changed first, so that a further loss takes the reconnecting case and the listener is
        // told of the outage once.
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
        // The session may have been left during the pause.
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
        // A failed entry is reported as a negative number whatever sign the code has: -403 stays
        // -403, and 17 would become -17.
        listener.enterRoom(code < 0 ? code : -code);
    });
}

void MediaRoomBackend::exitRoom()
{
    if (phase_ == Phase::idle || phase_ == Phase::leaving)
        return;
    // Worked out before the phase changes, since it depends on the phase being inRoom.
    const bool canSayGoodbye = phase_ == Phase::inRoom && signalling_.isOpen() && publisherHandle_ > 0;
    phase_ = Phase::leaving;
    reconnect_.stop();
    // The microphone and camera stop at once; the goodbye only tells the others.
    dropPeers();
    closeDevices();
    if (!canSayGoodbye) {
        // Goes through the event loop, so that the exit is not completed inside the caller's
        // exitRoom.
        report([this](const Listener&) { finishExit(0); });
        return;
    }
    signalling_.message(publisherHandle_, {{"request", "leave"}}, {},
                        [this](const QJsonObject&) { finishExit(0); });
    // Whichever comes first, answer or deadline, finishes the exit; the other then finds the phase
    // idle and does nothing.
    exitDeadline_.once(leaveLimit, [this] { finishExit(0); });
}

// The reason passed to the listener is 0 for an exit from this side, 1 after a kick and 2 when the
// room was destroyed.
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
    // An empty key leaves the present one in force.
    if (!privateMapKey.isEmpty())
        params_.privateMapKey = privateMapKey;
    signalling_.setToken(token);
    // Comes after params_ is updated, because the feeds read the pin from there; the sync that
    // follows subscribes again to those just forgotten.
    feeds_.credentialsRenewed();
    syncSubscriptions();
}

void MediaRoomBackend::onDeviceFailed(const QString& device, const QString& reason)
{
    const int code = device == "microphone" ? roomErrors::microphoneFailed
                     : device == "camera"   ? roomErrors::cameraFailed
                     : device == "speaker"  ? roomErrors::speakerFailed
                                            : roomErrors::mediaFailed;
    logLine("Rtc") << "Device failed:" << device << reason;
    // A camera failure also stops the sending of video; the session itself goes on after any
    // device failure.
    if (device == "camera")
        publisher_.setVideoSending(false);
    report([code, text = "The " + device + " cannot be used: " + reason](const Listener& listener) {
        listener.error(code, text);
    });
}

void MediaRoomBackend::startLocalPreview(bool /*frontCamera*/, std::optional<int> viewId)
{
    devices_.setCameraOpen(true, viewId);
    publisher_.setVideoSink(viewId);
}

void MediaRoomBackend::muteLocalVideo(bool muted)
{
    // Acts on the publisher and leaves the camera as it is, whereas muting audio acts on the
    // device.
    publisher_.setVideoSending(!muted);
}

void MediaRoomBackend::startRemoteView(const QString& userId, int viewId, QSize shownSize)
{
    feeds_.bindUserVideo(userId, viewId, shownSize);
}

void MediaRoomBackend::stopRemoteView(const QString& userId, int viewId)
{
    feeds_.unbindUserVideo(userId, viewId);
}

void MediaRoomBackend::startParticipantView(qint64 feed, int viewId, QSize shownSize)
{
    feeds_.bindFeedVideo(feed, viewId, shownSize);
}

void MediaRoomBackend::stopParticipantView(qint64 feed)
{
    feeds_.unbindFeedVideo(feed);
}

void MediaRoomBackend::dropPeers()
{
    // The media server forgets the subscriptions with the session; a new one subscribes afresh.
    std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
    // Taking empties the feeds, so a repeated call finds no peers there, and retire returns at
    // once when it is given nothing.
    feeds_.takePeers(peers);
    if (auto publisher = publisher_.take())
        peers.push_back(std::move(publisher));
    retire(std::move(peers), nullptr);
}

void MediaRoomBackend::closeDevices()
{
    // Peers are made from the devices and must be torn down before them; retire works in the order
    // of its calls, so they are handed over first.
    dropPeers();
    retire({}, devices_.take());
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
    // Queued, so the listener may call back into this object without re-entering the method that
    // reported. Calls keep their order, listener_ is read only on delivery, and Qt discards those
    // still pending when this object is destroyed.
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)] { call(listener_); }, Qt::QueuedConnection);
}

rtc::IceSettings MediaRoomBackend::iceSettings() const
{
    // Worked out anew for each peer, so a change of the machine's network interfaces is seen by
    // the next one.
    return iceSettingsFor(server_);
}

} // namespace jorvex
