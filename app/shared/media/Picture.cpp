/*
 * Turns the item's properties, size and session into a decoded picture and keeps animations
 * moving. Changes only schedule a polish, so several in a row end in one updatePolish, which
 * compares the wanted request with the last one and then clears, takes a recent decode or starts
 * load. Results pass through show, the one place that sets the status. An outdated load is kept
 * from showing its result by cancelling the token in loading_.
 */
#include "shared/media/Picture.h"

#include "core/async/Await.h"
#include "core/services/media/MediaService.h"
#include "core/utils/Log.h"
#include "shared/media/Media.h"
#include "shared/views/layout/Sight.h"

namespace jorvex {
namespace {

/// Sizes are rounded up to this, so that resizing does not decode at every pixel.
constexpr int sizeStep = 32;

QSet<const Picture*>& allPictures()
{
    static QSet<const Picture*> pictures;
    return pictures;
}

// 100 pixels give 128, and 96 stay 96. Zero stays zero, which updatePolish takes as not laid out
// yet.
int roundedUp(qreal pixels)
{
    return int(std::ceil(pixels / sizeStep)) * sizeStep;
}

/// Whether two requests differ in size at most.
bool isSamePicture(const MediaImage& one, const MediaImage& other)
{
    return one.session == other.session &&
           one.source.variant(thumbnailVariantWidth) == other.source.variant(thumbnailVariantWidth);
}

} // namespace

Picture::Picture(QQuickItem* parent) : ImageSurface(parent)
{
    allPictures().insert(this);
    connect(this, &Picture::requestChanged, this, &QQuickItem::polish);
    connect(this, &Picture::lookChanged, this, &QQuickItem::polish);
    connect(this, &Picture::playingChanged, this, &Picture::scheduleFrame);
    connect(&mediaServiceProvider(), &MediaService::sessionChanged, this, [this] {
        // A picture requested under the old session is taken down at once; requests without a
        // session are left alone.
        if (requested_ && requested_->session) {
            loading_.cancel();
            show(Loading);
            reload();
        }
    });
}

Picture::~Picture()
{
    allPictures().remove(this);
    loading_.cancel();
}

void Picture::reload()
{
    // With no request on record, updatePolish can neither return early as unchanged nor treat the
    // next request as a mere resize, so even a failed picture is tried again.
    requested_.reset();
    polish();
}

void Picture::geometryChange(const QRectF& now, const QRectF& before)
{
    ImageSurface::geometryChange(now, before);
    if (now.size() != before.size())
        polish();
}

void Picture::itemChange(ItemChange change, const ItemChangeData& data)
{
    ImageSurface::itemChange(change, data);
    if (change == ItemDevicePixelRatioHasChanged)
        polish();
}

MediaImage Picture::wanted() const
{
    MediaImage image{.source = referenceOf(source_), .cache = cache_, .isAvatar = avatar_};
    if (image.source.isPrivate())
        image.session = MediaSession::current();
    if (fullSize_)
        return image;

    const auto pixels = size() * window()->effectiveDevicePixelRatio();
    const QSize ownBox(roundedUp(pixels.width()), roundedUp(pixels.height()));
    image.bounds = {decodeSize_.isEmpty() ? ownBox : decodeSize_, fit() != Contain};
    if (variants_) {
        const bool isSmall = image.bounds.box.width() <= thumbnailVariantWidth;
        image.source = image.source.variant(isSmall ? thumbnailVariantWidth : fullVariantWidth);
    }
    return image;
}

void Picture::updatePolish()
{
    const auto image = wanted();
    // Returns without recording the request, so the polish that follows the first real size still
    // finds it new. An empty source goes on regardless of size, to clear the picture.
    const bool awaitsLayout = !fullSize_ && image.bounds.box.isEmpty() && !image.source.isEmpty();
    if (requested_ == image || awaitsLayout)
        return;

    const auto before = std::exchange(requested_, image).value_or(MediaImage());
    const bool isResize =
        !image.source.isEmpty() && isSamePicture(before, image) && (status_ == Ready || status_ == Error);
    // Shrinking keeps the larger decode: an image 640 wide also serves a need of 320. Growing
    // loads again but skips show(Loading) below, so the old image stays up until the sharper one
    // arrives. A failed picture is not retried for a new size.
    const bool isSharpEnough =
        status_ == Ready && before.source == image.source &&
        picture_.image.width() >= jorvex::decodeSize(naturalSize(), image.bounds).width();
    if (isResize && (isSharpEnough || status_ == Error))
        return;

    std::exchange(loading_, {}).cancel();
    if (image.source.isEmpty()) {
        show(Null);
    } else if (const auto decoded = recentlyDecoded(image)) {
        show(Ready, *decoded);
    } else {
        if (!isResize) {
            const bool retains = retainWhileLoading_ && hasImage();
            show(Loading, {.image = retains ? this->image() : visiblePreview()});
        }
        load(image, loading_);
    }
}

QImage Picture::visiblePreview() const
{
    if (!requested_->session)
        return {};
    for (const auto* other : allPictures()) {
        if (other != this && other->status_ == Ready && other->requested_ &&
            isSamePicture(*other->requested_, *requested_))
            return other->image();
    }
    return {};
}

Task<> Picture::load(MediaImage image, CancelToken cancel)
{
    const bool mayRepair = image.isAvatar && image.source.kind() == MediaReference::Kind::publicAddress;
    // The second pass runs only for an avatar at a public address whose first load failed, so
    // Error may show briefly before the repaired picture. The repair takes no token; the check
    // after the await drops its result if the request was replaced meanwhile.
    for (const bool isRepair : {false, true}) {
        std::optional<DecodedImage> picture;
        try {
            picture = co_await (isRepair ? repairMediaImage(image) : loadMediaImage(image, cancel));
        } catch (const MediaError& error) {
            if (!cancel.isCancelled())
                logLine("Media") << "Picture not shown:" << error.what();
        }
        if (cancel.isCancelled())
            co_return;
        show(picture ? Ready : Error, picture.value_or(DecodedImage()));
        if (picture || !mayRepair)
            co_return;
    }
}

void Picture::show(Status status, const DecodedImage& picture)
{
    status_ = status;
    picture_ = picture;
    setImage(picture.image);
    frameTimer_.stop();
    // A frame of the previous animation may still be decoding. Clearing the flag lets the new
    // animation start, and showNextFrame discards the old frame by comparing decoders.
    decodingFrame_ = false;
    if (isAnimated() && !sight_) {
        sight_ = new Sight(this);
        connect(sight_, &Sight::fractionChanged, this, &Picture::scheduleFrame);
    }
    scheduleFrame();
    emit statusChanged();
}

void Picture::scheduleFrame()
{
    if (!isAnimated() || !playing_ || !sight_->isInSight())
        frameTimer_.stop();
    else if (!frameTimer_.isActive() && !decodingFrame_)
        frameTimer_.once(std::max(picture_.shownFor - decodeTime_, 0ms),
                         [this] { showNextFrame(picture_.animation); });
}

Task<> Picture::showNextFrame(std::shared_ptr<ImageDecoder> animation)
{
    decodingFrame_ = true;
    const auto start = Clock::elapsed();
    const auto frame = co_await inBackground([animation] { return animation->next(); });
    // An animation that is cut short stays on its last good frame.
    if (animation != picture_.animation || frame.image.isNull())
        co_return;
    // Cleared only past the check above: after a null frame the flag stays set, which keeps
    // scheduleFrame from asking again, and after a change of picture it belongs to the new
    // animation.
    decodingFrame_ = false;
    decodeTime_ = Clock::elapsed() - start;
    picture_.image = frame.image;
    picture_.shownFor = frame.shownFor;
    setImage(frame.image);
    scheduleFrame();
}

} // namespace jorvex
