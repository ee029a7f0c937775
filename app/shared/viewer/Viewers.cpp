/*
 * Opens the gallery and player pages as popups through the router, and hands saving and sharing to
 * the attachment service. Sources pass through referenceOf() where a single reference is needed;
 * the gallery receives its list as given. The two time formats differ in how they treat hours and
 * pad minutes.
 */
#include "shared/viewer/Viewers.h"

#include "core/router/Router.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/media/Media.h"

namespace jorvex {
namespace {

constexpr auto galleryView = "Jorvex.Viewer/PhotoGalleryPage";

} // namespace

void Viewers::showPhotos(const QVariantList& sources, int first)
{
    // An index outside the list opens nothing, which also covers an empty list, as the default
    // index 0 is then out of range.
    if (first >= 0 && first < sources.size())
        appRouterProvider().show(popupPage(galleryView, {{"sources", sources}, {"index", first}}));
}

void Viewers::showPhotoFile(const QString& path, const QString& title)
{
    const QVariantList sources{QVariant::fromValue(MediaReference::localFile(path))};
    appRouterProvider().show(popupPage(galleryView, {{"sources", sources}, {"title", title}}));
}

void Viewers::showVideo(const QVariant& source, const QVariant& cover, qint64 fileSize, bool cacheable,
                        bool paddedClock)
{
    appRouterProvider().show(
        popupPage("Jorvex.Viewer/VideoPlayerPage", {{"source", QVariant::fromValue(referenceOf(source))},
                                                    {"cover", QVariant::fromValue(referenceOf(cover))},
                                                    {"fileSize", fileSize},
                                                    {"cacheable", cacheable},
                                                    {"paddedClock", paddedClock}}));
}

void Viewers::savePhoto(const QVariant& source)
{
    attachmentServiceProvider().saveMedia(referenceOf(source), false);
}

void Viewers::sharePhoto(const QVariant& source)
{
    attachmentServiceProvider().share(referenceOf(source).location());
}

MediaReference Viewers::largeVariant(const QVariant& source)
{
    return referenceOf(source).variant(fullVariantWidth);
}

QString Viewers::formatDuration(qint64 milliseconds)
{
    // Negative times count as zero. 247000 ms gives "04:07", and 3723000 ms gives "01:02:03", with
    // the hours put in front once there are some.
    const std::chrono::hh_mm_ss time(Duration(std::max<qint64>(milliseconds, 0)));
    const auto text =
        QString::asprintf("%02d:%02d", int(time.minutes().count()), int(time.seconds().count()));
    return time.hours() > 0h ? QString::asprintf("%02d:", int(time.hours().count())) + text : text;
}

QString Viewers::formatClock(qint64 milliseconds)
{
    // Whole division drops the started second, so 3999 ms shows "0:03". Minutes are not carried
    // into hours: 3725000 ms is 3725 seconds, shown as "62:05".
    const auto seconds = std::max<qint64>(milliseconds, 0) / 1000;
    return QString::asprintf("%lld:%02lld", seconds / 60, seconds % 60);
}

} // namespace jorvex
