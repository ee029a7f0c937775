#pragma once

#include "core/async/Clock.h"
#include "core/services/rtc/CapturePermission.h"
#include "core/services/rtc/RtcEngine.h"

#include <QPointer>
#include <QQmlEngine>

namespace jorvex {

/// Which stream a video view shows: the own camera, or one remote user's video in a room.
struct VideoViewController {
    bool isRemote = false;
    QPointer<RtcEngine> rtcEngine;
    /// The remote user's RTC user id; unused for the local view.
    QString uid;
    QString channelId;

    bool operator==(const VideoViewController& other) const
    {
        return isRemote == other.isRemote && rtcEngine == other.rtcEngine && uid == other.uid &&
               channelId == other.channelId;
    }
};

/// Binds one on-screen video surface to a stream of an engine: it takes the surface's number once the
/// surface is there, binds it, rebinds when the view is given another stream, and unbinds when it goes.
class RtcViewBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* engine READ engine WRITE setEngine NOTIFY controllerChanged)
    Q_PROPERTY(bool remote READ isRemote WRITE setRemote NOTIFY controllerChanged)
    Q_PROPERTY(QString uid READ uid WRITE setUid NOTIFY controllerChanged)
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY controllerChanged)
    /// The size in device pixels that a remote video is shown at, so that it is scaled there once; none
    /// takes it as it comes.
    Q_PROPERTY(QSize shownSize READ shownSize WRITE setShownSize NOTIFY shownSizeChanged)
    /// The QVideoSink that the surface paints from.
    Q_PROPERTY(QObject* sink READ sink WRITE setSink NOTIFY sinkChanged)
    /// Whether there is a stream to show at all; without one the view is an empty box.
    Q_PROPERTY(bool showsStream READ showsStream NOTIFY controllerChanged)
    /// Whether the surface shows a picture of this stream: a frame came, and the next ones keep coming. It is
    /// false before the first frame, for a while after another stream was given, and once frames stopped
    /// for `stalledAfter` (a camera turned off, a member who left, a link that broke).
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY hasPictureChanged)

public:
    explicit RtcViewBinding(QObject* parent = nullptr) : QObject(parent) {}
    ~RtcViewBinding() override;

    QObject* engine() const { return controller_.rtcEngine; }
    void setEngine(QObject* engine);
    bool isRemote() const { return controller_.isRemote; }
    void setRemote(bool remote);
    const QString& uid() const { return controller_.uid; }
    void setUid(const QString& uid);
    const QString& channelId() const { return controller_.channelId; }
    void setChannelId(const QString& channelId);
    QSize shownSize() const { return shownSize_; }
    void setShownSize(QSize size);
    QObject* sink() const { return sink_; }
    void setSink(QObject* sink);
    bool showsStream() const;
    bool hasPicture() const { return hasPicture_; }

    /// How long without a frame the picture counts as stopped; a stream sends several a second.
    static constexpr Duration stalledAfter = 2s;

    const VideoViewController& controller() const { return controller_; }
    /// The rebuild with another description.
    void setController(const VideoViewController& controller);
    std::optional<int> nativeViewId() const { return nativeViewId_; }
    const std::optional<QString>& boundRemoteUid() const { return boundRemoteUid_; }

signals:
    void controllerChanged();
    void sinkChanged();
    void shownSizeChanged();
    void hasPictureChanged();

private:
    void bind();
    Q_SLOT void framePainted();
    void setHasPicture(bool shown);

    VideoViewController controller_;
    QPointer<QObject> sink_;
    QSize shownSize_;
    std::optional<int> nativeViewId_;
    std::optional<QString> boundRemoteUid_;
    bool hasPicture_ = false;
    Timer stall_;
};

} // namespace jorvex
