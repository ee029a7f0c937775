/*
 * Tracks whether a message's file is on disk and runs the click on its bubble. The local path
 * links the bubble to the shared attachment service: progress is looked up by it, and download
 * signals are matched against it. A click downloads the file or, if a copy exists, opens it, but
 * only after authorize() has gone through the service again. If no program can be launched for it,
 * sharing or copying the path is offered instead.
 */
#include "features/chat/attachments/files/FileBubbleState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "shared/viewer/Viewers.h"
#include "shared/views/prompts/Prompts.h"
#include "shared/views/text/TextTools.h"

namespace jorvex {
namespace {

struct FileKind {
    QStringList extensions;
    const char* icon;
    QRgb color;
};

// Returns the first row that lists the extension, or a general file icon for an unknown one.
FileKind kindOf(const QString& fileName)
{
    static const FileKind kinds[] = {
        {{"pdf"}, "picture_as_pdf", 0xE53935},
        {{"doc", "docx"}, "description", 0x2196F3},
        {{"xls", "xlsx"}, "table_chart", 0x4CAF50},
        {{"ppt", "pptx"}, "slideshow", 0xFF9800},
        {{"zip", "rar", "7z"}, "folder_zip", 0x9C27B0},
        {{"mp3", "wav", "aac", "m4a"}, "audio_file", 0xE91E63},
        {{"mp4", "mov", "avi"}, "video_file", 0x00BCD4},
        {{"jpg", "jpeg", "png", "gif", "webp"}, "image", 0x8BC34A},
        {{"txt"}, "text_snippet", 0x607D8B},
    };
    const auto extension = extensionOf(fileName);
    for (const auto& kind : kinds) {
        if (kind.extensions.contains(extension))
            return kind;
    }
    return {{}, "insert_drive_file", 0x238659};
}

// Wider than the image row in kindOf(): a "bmp" opens in the photo viewer but carries the general
// file icon.
bool isPreviewable(const QString& fileName)
{
    return QStringList{"jpg", "jpeg", "png", "gif", "webp", "bmp"}.contains(extensionOf(fileName));
}

QString localPlaceOf(const MessageItem& message)
{
    try {
        return ChatAttachment(message.mediaUrl, message.fileName).file();
    } catch (const std::runtime_error&) {
        // An empty path makes the existence check fail, so the bubble simply has no copy.
        return {};
    }
}

void showDownloadFailure()
{
    AppSnackBar::error(
        pickText("下载失败，请重试", "下載失敗，請重試", "Download failed. Please try again."));
}

} // namespace

FileBubbleState::FileBubbleState(QObject* parent) : QObject(parent)
{
    // The service reports downloads of other files as well, so those are ignored. Once this file's
    // download is over, the disk decides whether there is a copy, which covers a failed one too.
    connect(&attachments_, &AttachmentService::downloadChanged, this, [this](const QString& file) {
        if (file != file_)
            return;
        hasCopy_ = !isDownloading() && QFile::exists(file_);
        emit changed();
    });
}

void FileBubbleState::setMessage(const MessageItem& message)
{
    const auto before = std::exchange(message_, message);
    // The disk is asked again only when the address or name differs, not for updates such as
    // upload progress.
    if (before.mediaUrl != message.mediaUrl || before.fileName != message.fileName) {
        file_ = localPlaceOf(message);
        hasCopy_ = QFile::exists(file_);
    }
    emit changed();
}

QString FileBubbleState::icon() const
{
    return kindOf(message_.fileName).icon;
}

QColor FileBubbleState::tint() const
{
    // The table's colours have no alpha part; QColor ignores it when built from a QRgb, so the
    // tint is opaque.
    return kindOf(message_.fileName).color;
}

qreal FileBubbleState::progress() const
{
    // While sending, the message's own upload progress counts; otherwise the service's download
    // progress, or -1 when there is none.
    return message_.status == MessageStatus::sending ? message_.uploadProgress
                                                     : attachments_.progressOf(file_).value_or(-1);
}

Task<> FileBubbleState::downloadOrOpen()
{
    // Until it is sent, the user's own file has no address to fetch it from.
    if (message_.mediaUrl.isEmpty() || isLocalChatMedia(message_.mediaUrl) || progress() >= 0)
        co_return;
    try {
        const ChatAttachment attachment(message_.mediaUrl, message_.fileName);
        file_ = attachment.file();
        if (hasCopy_)
            co_await openFile(attachment);
        else
            co_await attachments_.download(attachment);
    } catch (const BlockedAttachment&) {
        showAttachmentBlocked();
    } catch (const MediaError&) {
        showDownloadFailure();
    }
}

// Calls download() even when a copy exists, and lets the copy be used only if that succeeds.
Task<bool> FileBubbleState::authorize(ChatAttachment attachment)
{
    try {
        co_await attachments_.download(attachment);
        co_return true;
    } catch (const MediaError& error) {
        // A copy that the session may no longer read goes without a word; a fresh one that could not be
        // written, as on a full disk, is a download that failed.
        if (error.kind() == MediaError::Kind::file)
            showDownloadFailure();
    } catch (const std::runtime_error&) {
    }
    // Forgets the copy, so the bubble no longer shows as downloaded and the next click fetches the
    // file again.
    hasCopy_ = false;
    emit changed();
    co_return false;
}

Task<> FileBubbleState::openFile(ChatAttachment attachment)
{
    if (!co_await authorize(attachment))
        co_return;
    if (isPreviewable(message_.fileName))
        Viewers::showPhotoFile(attachment.file(), attachment.name());
    else if (!attachments_.launch(attachment))
        co_await showFileOptions(attachment);
}

Task<> FileBubbleState::showFileOptions(ChatAttachment attachment)
{
    const auto choice = co_await socialChoices(
        {.actions = {{"share", pickText("分享文件", "分享檔案", "Share file"), "share"},
                     {"copy", pickText("复制文件路径", "複製檔案路徑", "Copy file path"), "content_copy"}}});
    // An empty choice means nothing was picked. The menu may have stayed open for long, so
    // permission is asked again before the file is used.
    if (choice.isEmpty() || !co_await authorize(attachment))
        co_return;
    if (choice == "share") {
        attachments_.share(attachment.file());
    } else {
        // On Windows this turns "C:/a/b.pdf" into "C:\a\b.pdf", the form users expect to paste.
        TextTools::copy(QDir::toNativeSeparators(attachment.file()));
        AppSnackBar::plain(pickText("路径已复制", "路徑已複製", "Path copied"));
    }
}

} // namespace jorvex
