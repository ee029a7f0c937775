#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/state/Container.h"

#include <QCache>
#include <QImage>
#include <QThreadPool>

namespace jorvex {

/// An animation drawn at one size. Copies share the pixels.
struct LottieFrames {
    /// Empty when the animation could not be loaded.
    QList<QImage> images;
    Duration period{};
};

/// The frames of an animation's JSON, at most `mostFrames` of them, fitted as LottieLibrary::frames() fits
/// them; none when it cannot be read. `name` tells rlottie's cache one animation from another.
LottieFrames drawLottie(const QByteArray& json, const QString& name, int pixels, size_t mostFrames);

/// Draws the bundled animations off the UI thread, once for all the views that show one at the same size.
class LottieLibrary : public QObject {
    Q_OBJECT

public:
    LottieLibrary();
    ~LottieLibrary() override;

    /// The frames of an asset, fitted into a square of about that many device pixels. Requests take
    /// turns, and one that is no longer wanted when its turn comes gets none.
    Task<LottieFrames> frames(QString asset, int pixels, std::function<bool()> isWanted = {});
    /// Something to show meanwhile; it goes ahead of the requests that wait.
    Task<QImage> firstFrame(const QString& asset, int pixels);

private:
    QCache<QString, LottieFrames> recent_;
    SerialQueue turns_;
    QThreadPool thread_;
};

extern const Provider<LottieLibrary> lottieLibraryProvider;

} // namespace jorvex
