#include "shared/rtc/RtcViewBinding.h"

#include "core/services/rtc/VideoSurfaces.h"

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

} // namespace jorvex
