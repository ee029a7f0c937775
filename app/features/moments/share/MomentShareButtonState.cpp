/*
 * Carries one share from the button to the clipboard: it notes the post and the user, has the
 * server confirm the post, gathers the media, confirms again if there was any, and hands the
 * content on. After each of these waits runShare() asks wanted() before it goes on. The busy flag
 * spans the whole run and is cleared on each way out, so a button runs one share at a time.
 */
#include "features/moments/share/MomentShareButtonState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/PageEntry.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/session/AuthService.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "features/moments/share/MomentShare.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace jorvex {
namespace {

void sayUnavailable()
{
    AppSnackBar::plain(localized("moment_unavailable"));
}

/// Only what the server itself serves over TLS is fetched for a share.
QUrl shareableAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Throwing here ends the whole share in runShare()'s catch, so a post never goes out with a
    // picture missing.
    if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty())
        throw std::runtime_error("not an https address");
    return url;
}

} // namespace

void MomentShareButtonState::setMoment(const Moment& moment)
{
    if (moment_ == moment)
        return;
    moment_ = moment;
    emit changed();
}

bool MomentShareButtonState::isShareable() const
{
    // The qualified name is needed, as the member of the same name hides the free function.
    return jorvex::isShareable(moment_);
}

void MomentShareButtonState::setBusy(bool busy)
{
    if (std::exchange(busy_, busy) != busy)
        emit changed();
}

Task<> MomentShareButtonState::runShare(QRectF origin)
{
    if (busy_ || !isShareable())
        co_return;
    const auto shown = moment_;
    const auto userId = authServiceProvider().userId();
    // Nothing may lie over the page when the share goes on: the user has gone elsewhere.
    const QPointer<PageEntry> page = PageEntry::qmlAttachedProperties(this);
    // Noted now, because the pointer turns null once the page is destroyed. A button that had no
    // page skips the page check, while one whose page has gone is no longer wanted.
    const bool onPage = page != nullptr;
    const auto wanted = [&] {
        return moment_.id == shown.id && authServiceProvider().userId() == userId &&
               (!onPage || (page && page->isCurrent()));
    };
    setBusy(true);
    try {
        const auto current = co_await fetchVisibleMoment(shown.id);
        if (!wanted())
            co_return setBusy(false);
        if (!current || !jorvex::isShareable(*current) || !sharesTheSame(shown, *current)) {
            sayUnavailable();
            co_return setBusy(false);
        }
        const auto files = co_await localFiles(current->mediaUrls, current->id);
        if (!wanted())
            co_return setBusy(false);
        if (!files.isEmpty()) {
            // The download took a while: the post may have changed or gone meanwhile.
            const auto again = co_await fetchVisibleMoment(shown.id);
            if (!wanted())
                co_return setBusy(false);
            // Compared with the first reading rather than the button's post, since the files were
            // fetched from that reading's addresses.
            if (!again || !jorvex::isShareable(*again) || !sharesTheSame(*current, *again)) {
                sayUnavailable();
                co_return setBusy(false);
            }
        }
        const auto text = momentShareText(*current);
        // This tests the post's own words, because the share text may still hold the author's name
        // alone.
        if (files.isEmpty() && current->content.trimmed().isEmpty())
            sayUnavailable();
        else
            shareWithDesktop({files, text}, origin);
    } catch (const std::exception& error) {
        logLine("Moments") << "Share failed:" << error.what();
        // The failure is always logged, but the user is told only while the share still concerns
        // them.
        if (wanted())
            AppSnackBar::plain(pickText("分享失败，请稍后重试", "分享失敗，請稍後再試",
                                        "Could not share. Please try again."));
    }
    setBusy(false);
}

Task<QStringList> MomentShareButtonState::localFiles(QStringList addresses, QString momentId)
{
    QStringList files;
    const auto folder = ensureDirectory(appTempDirectory() + "/share/" + safeFileName(momentId, "moment"));
    for (int index = 0; index < addresses.size(); ++index) {
        const auto url = shareableAddress(addresses[index]);
        // A cached file is handed on from where it lies; only downloads go into the post's folder.
        if (const auto cached = co_await mediaDiskCacheProvider().getFile(url.toString())) {
            files.append(*cached);
            continue;
        }
        // The number keeps apart media whose addresses end in the same file name, which would
        // otherwise share one target: the first gets 1-, the second 2-.
        const auto name = QString::number(index + 1) + '-' + safeFileName(QFileInfo(url.path()).fileName());
        const auto target = QDir(folder).filePath(name);
        co_await PrivateMedia::download(url.toString(), target);
        files.append(target);
    }
    co_return files;
}

} // namespace jorvex
