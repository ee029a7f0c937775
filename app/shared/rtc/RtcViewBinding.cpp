#include "shared/rtc/RtcViewBinding.h"

#include "core/services/rtc/VideoSurfaces.h"

#include <QMetaMethod>

namespace jorvex {

RtcViewBinding::~RtcViewBinding()
{
    if (auto* engine = controller_.rtcEngine.data()) {
        if (boundRemoteUid_)
            engine->unbindRemoteView(*boundRemoteUid_, *nativeViewId_);
        else if (nativeViewId_)
            engine->unbindLocalView(*nativeViewId_);
    }
    if (nativeViewId_)
        VideoSurfaces::remove(*nativeViewId_);
}

void RtcViewBinding::setEngine(QObject* engine)
{
    auto next = controller_;
    next.rtcEngine = qobject_cast<RtcEngine*>(engine);
    setController(next);
}

void RtcViewBinding::setRemote(bool remote)
{
    auto next = controller_;
    next.isRemote = remote;
    setController(next);
}

void RtcViewBinding::setUid(const QString& uid)
{
    auto next = controller_;
    next.uid = uid;
    setController(next);
}

void RtcViewBinding::setChannelId(const QString& channelId)
{
    auto next = controller_;
    next.channelId = channelId;
    setController(next);
}

void RtcViewBinding::setShownSize(QSize size)
{
    if (size == shownSize_)
        return;
    shownSize_ = size;
    emit shownSizeChanged();
    // Binding again only tells the remote feed its new size.
    if (controller_.isRemote && boundRemoteUid_)
        bind();
}

bool RtcViewBinding::showsStream() const
{
    return controller_.rtcEngine && controller_.rtcEngine->hasBackend() &&
           (!controller_.isRemote || !controller_.uid.isEmpty());
}

void RtcViewBinding::setSink(QObject* sink)
{
    if (sink_ == sink || nativeViewId_)
        return;
    sink_ = sink;
    emit sinkChanged();
    if (!sink)
        return;
    // The sink is a QVideoSink, whose library only the engine's media part links: its signal is found by
    // name, and every frame that the engine paints into it tells that the picture is there.
    const auto* type = sink->metaObject();
    const auto painted = type->indexOfSignal("videoFrameChanged(QVideoFrame)");
    if (painted >= 0)
        connect(sink, type->method(painted), this,
                metaObject()->method(metaObject()->indexOfSlot("framePainted()")));
    // The surface is there: it gets its number, and the stream is bound into it.
    nativeViewId_ = VideoSurfaces::add(sink);
    bind();
}

void RtcViewBinding::setController(const VideoViewController& controller)
{
    if (controller == controller_)
        return;
    const auto previous = std::exchange(controller_, controller);
    emit controllerChanged();
    // Another stream: what the surface still shows is the last one's.
    stall_.stop();
    setHasPicture(false);
    if (!nativeViewId_)
        return;
    if (previous.isRemote && previous.rtcEngine && boundRemoteUid_)
        previous.rtcEngine->unbindRemoteView(*boundRemoteUid_, *nativeViewId_);
    boundRemoteUid_.reset();
    bind();
}

void RtcViewBinding::bind()
{
    auto* engine = controller_.rtcEngine.data();
    if (!engine || !nativeViewId_)
        return;
    if (controller_.isRemote) {
        if (controller_.uid.isEmpty())
            return;
        boundRemoteUid_ = controller_.uid;
        engine->bindRemoteView(*boundRemoteUid_, *nativeViewId_, shownSize_);
    } else {
        engine->bindLocalView(*nativeViewId_);
    }
}

void RtcViewBinding::framePainted()
{
    if (!showsStream())
        return;
    setHasPicture(true);
    stall_.once(stalledAfter, [this] { setHasPicture(false); });
}

void RtcViewBinding::setHasPicture(bool shown)
{
    if (shown == hasPicture_)
        return;
    hasPicture_ = shown;
    emit hasPictureChanged();
}

} // namespace jorvex
