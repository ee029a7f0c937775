#include "shared/emoji/VisibleLottie.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace jorvex {
namespace {

constexpr qreal minVisibleShare = 0.1;
/// Sizes are rounded up to this, so that views of nearly one size share their frames.
constexpr int sizeStep = 4;

qreal area(const QRectF& rectangle)
{
    return rectangle.width() * rectangle.height();
}

} // namespace

VisibleLottie::VisibleLottie(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &VisibleLottie::assetChanged, this, &VisibleLottie::restart);
    for (const auto resized : {&QQuickItem::widthChanged, &QQuickItem::heightChanged})
        connect(this, resized, this, &QQuickItem::update);
    connect(this, &VisibleLottie::playbackChanged, this, &QQuickItem::update);
    watch(window());
}

QSGNode* VisibleLottie::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    if (!isLoaded()) {
        delete node;
        return nullptr;
    }
    const auto& image = frames_.images.at(frame_);
    QRectF fitted({}, QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio));
    fitted.moveCenter(boundingRect().center());

    auto* picture = node ? static_cast<QSGImageNode*>(node) : window()->createImageNode();
    picture->setOwnsTexture(true);
    picture->setTexture(window()->createTextureFromImage(image));
    picture->setSourceRect(image.rect());
    picture->setFiltering(QSGTexture::Linear);
    picture->setRect(fitted);
    return picture;
}

void VisibleLottie::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

void VisibleLottie::watch(QQuickWindow* window)
{
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = window;
    nextFrame_.stop();
    if (!window)
        return;
    // Whatever moves, hides or uncovers the item makes the window draw, so nothing has to poll.
    connect(window, &QQuickWindow::afterAnimating, this, &VisibleLottie::review);
    connect(window, &QWindow::visibilityChanged, this, &VisibleLottie::review);
}

void VisibleLottie::restart()
{
    loads_.next();
    nextFrame_.stop();
    frames_ = {};
    frame_ = 0;
    requestedPixels_ = 0;
    failed_ = false;
    emit statusChanged();
    update();
}

bool VisibleLottie::isInSight() const
{
    if (!isVisible() || !window() || !window()->isVisible() || window()->visibility() == QWindow::Minimized)
        return false;
    const auto whole = mapRectToScene(boundingRect());
    auto shown = whole & QRectF({}, window()->size());
    for (const QQuickItem* item = this; item && !shown.isEmpty(); item = item->parentItem()) {
        if (item->opacity() == 0)
            return false;
        if (item->clip())
            shown &= item->mapRectToScene(item->clipRect());
    }
    return !shown.isEmpty() && area(shown) >= minVisibleShare * area(whole);
}

void VisibleLottie::review()
{
    if (asset_.isEmpty() || !isInSight()) {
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
    const auto frames = co_await lottieLibraryProvider().frames(asset_, pixels);
    if (!loads_.isCurrent(ticket))
        co_return;
    frames_ = frames;
    failed_ = !isLoaded();
    emit statusChanged();
    update();
}

/// The next step is planned when this one is drawn, so an animation rests in a window that does not draw.
void VisibleLottie::advance()
{
    frame_ = (frame_ + 1) % frames_.images.size();
    update();
}

} // namespace jorvex
