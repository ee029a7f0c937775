#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the library rtcmedia in the data folder offers: the devices of a call and its WebRTC peer connections,
// the devices in one media pipeline per engine and each peer in one of its own. Everything it reports comes
// from the event loop of the thread that opened it.
namespace jorvex::rtc {

/// Where a call's sound and pictures come from and go to.
struct MediaSources {
    /// "" the default microphone, "tone:<Hz>" a steady tone, otherwise a sound server source's name.
    QString microphone;
    /// "" the cameras that the system lists, "none" no camera, "pattern:<name>" a test picture, otherwise a
    /// device path; several, separated by commas, are cameras to switch between, the first one opened.
    QString camera;
    /// "" the default speaker, otherwise a sound server sink's name.
    QString speaker;
    QSize videoSize{640, 360};
    int frameRate = 15;
};

/// Which addresses ICE may use. Empty lets it gather every interface.
struct IceSettings {
    QStringList localAddresses;
};

enum class PeerState { connecting, connected, failed, closed };

/// One WebRTC peer connection: the own streams going out, or one remote participant's coming in.
class MediaPeer {
public:
    struct Events {
        /// The local offer or answer ("offer", "answer"), set and ready to send.
        std::function<void(const QString& type, const QString& sdp)> description;
        /// A local candidate; an empty one ends them.
        std::function<void(int mLineIndex, const QString& candidate)> candidate;
        std::function<void(PeerState state)> stateChanged;
        /// The first remote picture has been decoded.
        std::function<void()> pictureStarted;
        /// The other side's description cannot be applied; the text says why.
        std::function<void(const QString& reason)> descriptionRefused;
    };

    virtual ~MediaPeer() = default;
    /// The other side's description; an offer is answered through Events::description.
    virtual void setRemoteDescription(const QString& type, const QString& sdp) = 0;
    virtual void addRemoteCandidate(int mLineIndex, const QString& candidate) = 0;
    /// Where the pictures go: the own camera for a publisher, the remote ones for a subscriber. A
    /// QVideoSink, or none.
    virtual void setVideoSink(QObject* sink) = 0;
    /// A subscriber's pictures are scaled to this size, kept in proportion; an empty size leaves them as
    /// they come.
    virtual void setVideoSize(QSize /*size*/) {}
    /// A publisher's video goes out, or its stream is marked inactive; a new offer follows.
    virtual void setVideoSending(bool sending) = 0;
    /// Nothing is told to the events after this, and no picture is shown. Called on the owner's thread;
    /// the peer may then be destroyed on any thread.
    virtual void detach() {}
};

/// A call's devices: the microphone and camera that publishers send, and the speaker that subscribers play
/// into, with echo cancellation between them.
class MediaDevices {
public:
    struct Events {
        /// A device could not be opened, or went away; the text says which and why.
        std::function<void(const QString& device, const QString& reason)> deviceFailed;
    };

    virtual ~MediaDevices() = default;

    /// Sends the microphone, and the camera when `video`; the offer follows through the events.
    virtual std::unique_ptr<MediaPeer> publish(bool video, const IceSettings& ice,
                                               const MediaPeer::Events& events) = 0;
    /// Receives one participant's streams; answers the offer given to setRemoteDescription().
    virtual std::unique_ptr<MediaPeer> subscribe(const IceSettings& ice, const MediaPeer::Events& events) = 0;

    /// Opens or closes the microphone; while closed nothing is captured.
    virtual void setMicrophoneOpen(bool open) = 0;
    /// Sends silence instead of the microphone.
    virtual void setMicrophoneMuted(bool muted) = 0;
    /// Opens or closes the camera; while closed the published video stands still.
    virtual void setCameraOpen(bool open) = 0;
    virtual bool isMicrophoneOpen() const = 0;
    virtual bool isCameraOpen() const = 0;
    /// Moves the camera on to the next one there is, open or closed as it was; false when there is no other.
    virtual bool switchCamera() { return false; }
    /// The cameras there are, the one in use first.
    virtual QStringList cameras() const { return {}; }
    /// Closes the microphone and camera, and nothing is told to the events after this. Called on the
    /// owner's thread; the devices may then be destroyed on any thread, once their peers are.
    virtual void detach() {}
};

} // namespace jorvex::rtc

extern "C" {
/// Starts the media libraries; false when they cannot be had. Any thread may call it, and the first call
/// does the work.
Q_DECL_EXPORT bool jorvex_start_media();
/// Makes the certificate that secures every call's media in this process, unless it is there. It takes a
/// few hundred milliseconds, so it runs off the event loop, ahead of the first call's peer connections.
Q_DECL_EXPORT void jorvex_prepare_media_identity();
/// Leaves `devices` empty when the media libraries cannot be had.
Q_DECL_EXPORT void jorvex_open_media(const jorvex::rtc::MediaSources& sources,
                                     const jorvex::rtc::MediaDevices::Events& events,
                                     std::unique_ptr<jorvex::rtc::MediaDevices>& devices);
}
