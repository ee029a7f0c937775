/*
 * Carries out the user's actions on attachments and reports on them in the message bar. open() and
 * saveAs() build a ChatAttachment, await download(), and then hand the file to the launcher or
 * copy it to the chosen place. download() joins callers that want the same local path into one
 * transfer(), which keeps the percentage in percents_ and signals its changes. transfer() passes
 * failures on to those callers, and the user actions turn them into messages.
 */
#include "shared/attachments/AttachmentService.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Log.h"
#include "shared/attachments/FileLauncher.h"
#include "shared/files/DesktopMedia.h"
#include "shared/files/FileChooser.h"

namespace jorvex {
namespace {

/// Whether there is something to save; when there is not, the user is told.
bool checkSavable(bool exists)
{
    if (!exists)
        AppSnackBar::plain(
            pickText("无法保存：文件不存在", "無法儲存：找不到檔案", "Cannot save: file not found"));
    return exists;
}

void reportSaveFailure(const std::exception& error, const QString& text = {})
{
    logLine("ChatDetail") << "Save as error:" << error.what();
    AppSnackBar::error(saveFailureText(error, text.isEmpty() ? localized("save_failed_try_again") : text));
}

} // namespace

AttachmentService::AttachmentService(HttpTransport& network, FileChooser& chooser, FileLauncher& launcher)
    : network_(network), chooser_(chooser), launcher_(launcher)
{
}

Task<QString> AttachmentService::download(const ChatAttachment& attachment)
{
    return downloads_.run(attachment.file(), [&] { return transfer(attachment); });
}

// Takes the attachment by value, because the coroutine outlives the call and a reference could
// dangle after the first suspension.
Task<QString> AttachmentService::transfer(ChatAttachment attachment)
{
    const auto file = attachment.file();
    // The QPointer turns a report that arrives after the service has gone into a no-op. Signals
    // are sent only when the whole percentage changes: 1 of 3 bytes gives 33, and an unknown total
    // counts as 0.
    const auto report = [self = QPointer(this), file](qint64 done, qint64 total) {
        const int percent = total > 0 ? qRound(100.0 * double(done) / double(total)) : 0;
        if (self && self->percents_.value(file, -1) != percent) {
            self->percents_.insert(file, percent);
            emit self->downloadChanged(file);
        }
    };
    // Enters the file at 0 before any byte arrives. The fallback of -1 makes this first report
    // count as a change, so the start is signalled.
    report(0, 0);

    // Holds the failure until the entry is removed and the end is signalled, which has to happen
    // on success and failure alike.
    std::exception_ptr failure;
    try {
        co_await attachment.download(network_, report);
    } catch (const std::exception& error) {
        logLine("Attachment") << "Download failed:" << error.what();
        failure = std::current_exception();
    }
    // Removed before the signal, so that a listener calling progressOf() finds no download under
    // way.
    percents_.remove(file);
    emit downloadChanged(file);
    if (failure)
        std::rethrow_exception(failure);
    co_return file;
}

std::optional<qreal> AttachmentService::progressOf(const QString& file) const
{
    return percents_.contains(file) ? std::optional(percents_.value(file) / 100.0) : std::nullopt;
}

bool AttachmentService::launch(const ChatAttachment& attachment, Opening how)
{
    // The wish for the default application is not enough: a file named "page.html" is not on the
    // list of canOpenOnWindows() and is revealed instead.
    const bool opens = how == Opening::withDefaultApp && attachment.canOpenOnWindows();
    return opens ? launcher_.launch(attachment.file()) : launcher_.reveal(attachment.file());
}

Task<> AttachmentService::open(QString reference, QString name, Opening how)
{
    try {
        // Built inside the try block, since the constructor itself throws for blocked packages and
        // missing addresses.
        const ChatAttachment attachment(reference, name);
        if (!QFile::exists(attachment.file()))
            AppSnackBar::plain(localized("downloading_file"));
        co_await download(attachment);
        if (!launch(attachment, how))
            showOpenFailure();
    } catch (const BlockedAttachment&) {
        showAttachmentBlocked();
    } catch (const MediaError&) {
        showOpenFailure();
    }
}

Task<> AttachmentService::saveAs(QString reference, QString name)
{
    if (!checkSavable(!reference.isEmpty()))
        co_return;
    try {
        const ChatAttachment attachment(reference, name);
        // The place is asked for before the download starts, so nothing is fetched when the
        // chooser yields no path.
        const auto target = co_await chooser_.pickSaveTarget(attachment.name());
        if (target.isEmpty())
            co_return;
        co_await copyFile(co_await download(attachment), target);
        AppSnackBar::plain(localized("file_saved"));
    } catch (const BlockedAttachment&) {
        // This handler has to stand before the one for std::exception, a base of
        // BlockedAttachment, or the general save failure would be shown instead.
        showAttachmentBlocked();
    } catch (const std::exception& error) {
        reportSaveFailure(error);
    }
}

Task<bool> AttachmentService::saveMedia(MediaReference source, bool isVideo, QString failureText)
{
    try {
        // An empty source stops at checkSavable(), which has already told the user, so the save is
        // never started.
        if (checkSavable(!source.isEmpty()) && co_await saveDesktopMedia(source, isVideo)) {
            AppSnackBar::plain(localized("file_saved"));
            co_return true;
        }
    } catch (const std::exception& error) {
        reportSaveFailure(error, failureText);
    }
    co_return false;
}

void AttachmentService::share(const QString& file)
{
    if (!launcher_.reveal(file))
        showOpenFailure();
}

const Provider<AttachmentService> attachmentServiceProvider{
    Lifetime::account, [] {
        return std::make_unique<AttachmentService>(httpTransportProvider(), fileChooserProvider(),
                                                   fileLauncherProvider());
    }};

void showAttachmentBlocked()
{
    AppSnackBar::warning(pickText("商店版本不支持下载或分享应用安装包",
                                  "商店版本不支援下載或分享應用程式安裝包",
                                  "App package downloads and sharing are unavailable in this build."));
}

void showOpenFailure()
{
    AppSnackBar::error(
        pickText("无法打开文件，请重试", "無法開啟檔案，請重試", "Unable to open file. Please try again."));
}

QString formatFileSize(qint64 bytes)
{
    // Runs from the largest unit down and takes the first that fits: 1536 bytes give "1.5 KB".
    // Rounding comes after the choice, so one byte less than a MiB reads "1024.0 KB".
    for (const auto& [unit, suffix] : {std::pair{GiB, " GB"}, {MiB, " MB"}, {KiB, " KB"}}) {
        if (bytes >= unit)
            return QString::number(double(bytes) / double(unit), 'f', 1) + suffix;
    }
    // A negative size reads "0 B".
    return QString::number(std::max<qint64>(bytes, 0)) + " B";
}

} // namespace jorvex
