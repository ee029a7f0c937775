/*
 * Collects the attachments for the next message and keeps out those that cannot be sent. Dropped
 * and picked files take one path: addFiles() reads each, checks it against the server's limit and
 * hands the accepted ones to add() as one batch. A pasted picture arrives as bytes and has its own
 * size check. The drafts then wait in the list until takeAll() empties it.
 */
#include "features/chat/composer/drafts/AttachmentIntake.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/media/upload/DesktopFileUpload.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/DownloadPolicy.h"
#include "domain/chat/models/GifTimeline.h"
#include "features/chat/context/ConversationContext.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/FileChooser.h"

#include <QFileInfo>

namespace jorvex {
namespace {

/// Nothing for a folder, and for a file that is empty, unreadable or not the picture that its name promises.
Task<std::optional<PendingImage>> readDraft(QFileInfo file)
{
    if (!file.isFile() || file.size() == 0)
        co_return std::nullopt;
    try {
        auto draft = PendingImage::fromFile(file.filePath(), isGifFile(file.filePath()));
        // Only pictures are opened for their size; videos and other files pass without their
        // content being decoded.
        if (draft.kind != DraftKind::image)
            co_return draft;
        // A picture without a known size gets QSize(), which counts as empty, so the next line
        // refuses it.
        draft.size = (co_await readChatImageSize(draft.path)).value_or(QSize());
        co_return draft.size.isEmpty() ? std::nullopt : std::optional(draft);
    } catch (const std::runtime_error&) {
        co_return std::nullopt;
    }
}

} // namespace

AttachmentIntake::AttachmentIntake(ConversationContext& context, SystemSettingsService& settings,
                                   FileChooser& chooser)
    : context_(context), settings_(settings), chooser_(chooser)
{
    connect(context.requests(), &ConversationRequests::filesDropped, this, [this](const QList<QUrl>& files) {
        QStringList paths;
        for (const auto& file : files) {
            // A dropped web address has no local path and is passed over.
            if (file.isLocalFile())
                paths.append(file.toLocalFile());
        }
        addFiles(paths);
    });
}

void AttachmentIntake::add(const QList<PendingImage>& drafts)
{
    // When every file was refused, the focus stays where it is.
    if (drafts.isEmpty())
        return;
    drafts_.insert(drafts_.count(), drafts);
    emit context_.requests()->composerFocusRequested();
}

QList<PendingImage> AttachmentIntake::takeAll()
{
    // The rows are copied before the list is emptied, so the caller owns what it sends.
    const auto drafts = drafts_.rows();
    drafts_.assign({});
    return drafts;
}

void AttachmentIntake::pickFromGallery()
{
    pick({"jpg", "jpeg", "png", "webp", "gif", "mp4", "mov", "avi", "m4v", "mkv", "webm"});
}

Task<> AttachmentIntake::pick(QStringList extensions)
{
    // Asked before the chooser opens, so that nobody picks files in vain.
    if (!context_.checkContent({}, true))
        co_return;
    try {
        co_await addFiles(co_await chooser_.pickFiles({extensions, true}));
    } catch (const std::runtime_error&) {
        AppSnackBar::plain(
            pickText("无法读取媒体，请重试", "無法讀取媒體，請重試", "Cannot read media. Please retry."));
    }
}

// `paths` is taken by value because the coroutine outlives the caller's list once it suspends.
Task<> AttachmentIntake::addFiles(QStringList paths)
{
    if (paths.isEmpty())
        co_return;
    auto settings = co_await settings_.getSettings();
    // One batch fetches fresh settings at most once: the exchange below yields false for the first
    // large file and true for those after it.
    bool refreshed = false;

    // Accepted files are gathered first and join the list together, in the order of `paths`, after
    // the last wait.
    QList<PendingImage> accepted;
    for (const auto& path : paths) {
        const QFileInfo file(path);
        if (isBlockedExecutableDownload({file.fileName()}) || isBlockedExecutableDownload({path})) {
            AppSnackBar::warning(
                pickText("不支持发送安卓安装包", "不支援傳送安卓安裝包", "Android packages cannot be sent"));
            continue;
        }
        const auto draft = co_await readDraft(file);
        if (!draft) {
            AppSnackBar::warning(pickText("无法读取文件：", "無法讀取檔案：", "Cannot read the file: ") +
                                 file.fileName());
            continue;
        }
        // The server may have raised its limit since the settings were fetched.
        if (draft->isFile() && file.size() >= chunkedFileThreshold && !std::exchange(refreshed, true))
            settings = co_await settings_.getSettings(true);
        if (checkFileSize(file.size(), sizeLimit(draft->kind, settings), kindWord(draft->kind)))
            accepted.append(*draft);
    }
    add(accepted);
}

Task<bool> AttachmentIntake::pasteImage()
{
    // True here keeps the caller from pasting text in the picture's place.
    if (!co_await imageCopySettled())
        co_return true;
    try {
        const auto bytes = co_await readDesktopImage();
        // The one case that yields false: the clipboard holds no picture.
        if (bytes.isEmpty())
            co_return false;
        const auto limit = sizeLimit(DraftKind::image, co_await settings_.getSettings());
        if (checkFileSize(bytes.size(), limit, kindWord(DraftKind::image)))
            add({PendingImage::fromBytes(bytes, "clipboard")});
    } catch (const std::runtime_error&) {
        context_.showShortBar(pickText("粘贴图片失败，请重新复制后再试", "貼上圖片失敗，請重新複製後再試",
                                       "Could not paste the image. Copy it again and retry."));
    }
    // Also reached after an error or an oversized picture: the user has been told, and no text
    // should follow.
    co_return true;
}

} // namespace jorvex
