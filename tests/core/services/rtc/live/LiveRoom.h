#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "support/Testing.h"
#include "support/rtc/Listening.h"

#include <QImage>
#include <QProcess>
#include <QVideoSink>

namespace jorvex {

/// What a test needs to enter a room: the media server, the room and its pin, and a token.
struct RoomPass {
    QUrl server;
    QString room;
    QString pin;
    QString token;
};

/// How long a test waits for an entry: longer than the engine's own limit of 20 s, so that on a loaded
/// machine the engine's answer ends a slow entry, not the test's haste.
constexpr Duration entryWait = 40s;

/// One engine in a room, with the events it has heard as lines of text ("joined 123", "user bob",
/// "state reconnecting", ...), and the last remote picture that it decoded.
class LiveParticipant : public QObject {
public:
    explicit LiveParticipant(QString userId);
    ~LiveParticipant() override;

    /// With `videoOnDemand`, only the video of participants bound to a view comes in.
    Task<> join(RoomPass pass, bool video, bool videoOnDemand = false);
    /// Joins and waits for the entry's end; throws what the entry failed with.
    void enter(RoomPass pass, bool video, bool videoOnDemand = false);
    RtcEngine& engine() { return *engine_; }
    QStringList events() const { return events_; }
    bool heard(const QString& prefix) const;
    QImage lastRemotePicture() const;
    /// Shows the user's video in the remote view; a size asks for the pictures at that size.
    void watchRemote(const QString& userId, QSize size = {});
    /// Shows one feed in the remote view, at this size.
    void watchFeed(qint64 feed, QSize size);

private:
    QString userId_;
    std::unique_ptr<RtcEngine> engine_ = createRtcEngine();
    RtcEventHandlerPtr handler_ = std::make_shared<RtcEngineEventHandler>();
    QStringList events_;
    QVideoSink remoteSink_;
    int remoteView_ = 0;
    QString watched_;
    QSize watchedSize_;
};

} // namespace jorvex
