#include "shared/emoji/VisibleLottie.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace jorvex {
namespace {

constexpr qreal minVisibleShare = 0.1;
/// Sizes are rounded up to this, so that views of nearly one size share their frames.
constexpr int sizeStep = 4;

} // namespace

VisibleLottie::VisibleLottie(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &VisibleLottie::assetChanged, this, &VisibleLottie::restart);
    connect(this, &VisibleLottie::playbackChanged, this, &VisibleLottie::review);
    connect(&sight_, &Sight::fractionChanged, this, &VisibleLottie::review);
}

QSGNode* VisibleLottie::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    const auto image = frames_.images.value(frame_, poster_);
    if (image.isNull()) {
        delete node;
        return nullptr;
    }
    QRectF fitted({}, QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio));
    fitted.moveCenter(boundingRect().center());

    auto* picture = node ? static_cast<QSGImageNode*>(node) : window()->createImageNode();
    picture->setOwnsTexture(true);
    // Each frame of an animation is a texture of its own; in the window's atlas it costs a small upload and
    // no new texture, and draws with the avatars and texts around it.
    picture->setTexture(window()->createTextureFromImage(
        image, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel |
                                                  QQuickWindow::TextureCanUseAtlas)));
    picture->setSourceRect(image.rect());
    picture->setFiltering(QSGTexture::Linear);
    picture->setRect(fitted);
    return picture;
}

void VisibleLottie::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size())
        refresh();
}

void VisibleLottie::restart()
{
    loads_.next();
    nextFrame_.stop();
    frames_ = {};
    poster_ = {};
    frame_ = 0;
    requestedPixels_ = 0;
    failed_ = false;
    emit statusChanged();
    refresh();
}

void VisibleLottie::refresh()
{
    update();
    review();
}

void VisibleLottie::review()
{
    if (asset_.isEmpty() || !window() || sight_.fraction() < minVisibleShare) {
        nextFrame_.stop();
        return;
    }
    const int pixels =
        qCeil(std::min(width(), height()) * window()->effectiveDevicePixelRatio() / sizeStep) * sizeStep;
    if (pixels > requestedPixels_)
        load(pixels);

    const bool hasEnded = !loop_ && frame_ == frames_.images.size() - 1;
    if (!isLoaded() || !playing_ || hasEnded)
        nextFrame_.stop();
    else if (!isRunning()) // on a beat that all animations share, so that the window draws once for them all
        nextFrame_.once(frames_.period - Clock::elapsed() % frames_.period, [this] { advance(); });
}

Task<> VisibleLottie::load(int pixels)
{
    requestedPixels_ = pixels;
    const auto ticket = loads_.next();
    const auto isWanted = [self = QPointer(this), ticket] { return self && self->loads_.isCurrent(ticket); };
    const auto whole = lottieLibraryProvider().frames(asset_, pixels, isWanted);
    if (!whole.isDone() && !isLoaded()) {
        const auto poster = co_await lottieLibraryProvider().firstFrame(asset_, pixels);
        if (isWanted()) {
            poster_ = poster;
            update();
        }
    }
    const auto frames = co_await whole;
    if (!isWanted())
        co_return;
    frames_ = frames;
    failed_ = !isLoaded();
    emit statusChanged();
    refresh();
}

void VisibleLottie::advance()
{
    frame_ = (frame_ + 1) % frames_.images.size();
    refresh();
}

} // namespace jorvex
