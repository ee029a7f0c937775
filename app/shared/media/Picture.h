#pragma once

#include "core/services/media/images/MediaImage.h"
#include "shared/media/ImageSurface.h"

namespace jorvex {

class Sight;

/// Shows any media reference. It loads and decodes off the UI thread, at the size in which it is shown, so
/// it takes its size from the layout and has none of its own:
///
///     Picture { anchors.fill: parent; source: post.imageUrl; radius: 8 }
class Picture : public ImageSurface {
    Q_OBJECT
    QML_ELEMENT
    /// A MediaReference, or a path or address from the server.
    Q_PROPERTY(QVariant source MEMBER source_ NOTIFY requestChanged)
    /// False for a private picture that must leave no trace, as in a burn-after-read message.
    Q_PROPERTY(bool cache MEMBER cache_ NOTIFY requestChanged)
    /// Loads the original and decodes it in full, for a viewer that zooms.
    Q_PROPERTY(bool fullSize MEMBER fullSize_ NOTIFY requestChanged)
    /// Whether a private picture is fetched as the server's width variant that suits the size.
    Q_PROPERTY(bool variants MEMBER variants_ NOTIFY requestChanged)
    /// The box, in pixels, to decode for in place of the item's own.
    Q_PROPERTY(QSize decodeSize MEMBER decodeSize_ NOTIFY requestChanged)
    /// Goes through the avatar cache, which is repaired once when the picture fails.
    Q_PROPERTY(bool avatar MEMBER avatar_ NOTIFY requestChanged)
    /// Keeps the old picture until the new one is there, as when a sent photo gets its server address.
    Q_PROPERTY(bool retainWhileLoading MEMBER retainWhileLoading_ NOTIFY requestChanged)
    /// An animation runs while this is set and it can be seen.
    Q_PROPERTY(bool playing MEMBER playing_ NOTIFY playingChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    /// The size of the encoded picture; empty until it is ready.
    Q_PROPERTY(QSize naturalSize READ naturalSize NOTIFY statusChanged)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit Picture(QQuickItem* parent = nullptr);
    ~Picture() override;

    Status status() const { return status_; }
    QSize naturalSize() const { return picture_.naturalSize; }
    bool isAnimated() const { return picture_.animation != nullptr; }

    Q_INVOKABLE void reload();

signals:
    void requestChanged();
    void playingChanged();
    void statusChanged();

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;

private:
    MediaImage wanted() const;
    /// What another item already shows of the same private picture.
    QImage visiblePreview() const;
    Task<> load(MediaImage image, CancelToken cancel);
    void show(Status status, const DecodedImage& picture = {});
    void scheduleFrame();
    Task<> showNextFrame(std::shared_ptr<ImageDecoder> animation);

    QVariant source_;
    bool cache_ = true;
    bool fullSize_ = false;
    bool variants_ = true;
    QSize decodeSize_;
    bool avatar_ = false;
    bool retainWhileLoading_ = false;
    bool playing_ = true;

    Status status_ = Null;
    std::optional<MediaImage> requested_;
    CancelToken loading_;
    DecodedImage picture_;
    Sight* sight_ = nullptr;
    Timer frameTimer_;
    bool decodingFrame_ = false;
    /// How long the last frame took to decode; the next is started that much earlier.
    Duration decodeTime_{};
};

} // namespace jorvex
