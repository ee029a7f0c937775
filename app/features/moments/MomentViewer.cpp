/*
 * Turns a request to see a post's media into a popup page shown by the app's router.
 */
#include "features/moments/MomentViewer.h"

#include "core/router/Router.h"

namespace jorvex {

void MomentViewer::showPhotos(const QStringList& urls, int first)
{
    // With three pictures, 3 or -1 opens nothing.
    if (first >= 0 && first < urls.size())
        appRouterProvider().show(
            popupPage("Jorvex.Moments/MomentImageViewer", {{"urls", urls}, {"index", first}}));
}

void MomentViewer::showVideo(const QString& url, const QString& cover)
{
    // An empty address opens nothing.
    if (!url.trimmed().isEmpty())
        appRouterProvider().show(
            popupPage("Jorvex.Moments/MomentVideoPage", {{"url", url}, {"cover", cover}}));
}

void MomentViewer::showMedia(const Moment& moment, int index)
{
    // The index counts only for pictures; a video post without addresses passes an empty one,
    // which showVideo() ignores.
    if (moment.isVideo())
        showVideo(moment.mediaUrls.value(0), moment.videoThumbnail.value_or(QString()));
    else
        showPhotos(moment.mediaUrls, index);
}

} // namespace jorvex
