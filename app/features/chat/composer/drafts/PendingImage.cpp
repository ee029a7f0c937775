/*
 * Builds drafts from clipboard bytes or local files and holds the size rules for each kind. A
 * draft has either bytes or a path, and source() tells them apart by the path alone.
 * AttachmentIntake takes the limit from sizeLimit() and passes it to checkFileSize(), which
 * explains a refusal to the user.
 */
#include "features/chat/composer/drafts/PendingImage.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/media/MediaError.h"
#include "core/services/session/SystemSettings.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/views/prompts/Prompts.h"

#include <QFileInfo>

namespace jorvex {

PendingImage PendingImage::fromBytes(const QByteArray& bytes, const QString& stem)
{
    // The extension comes from the content: GIF bytes with the stem "clipboard" become
    // "clipboard.gif". The kind stays at its default, image.
    const auto extension = clipboardImageExtension(bytes);
    return {.isGif = extension == "gif", .bytes = bytes, .fileName = stem + '.' + extension};
}

PendingImage PendingImage::fromFile(const QString& path, bool hasGifContent)
{
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "bmp"};
    static const QStringList videos{"mp4", "mov", "avi", "m4v", "webm"};
    const auto name = QFileInfo(path).fileName();
    const auto extension = extensionOf(name);
    // GIF content outweighs the name, so such a file called clip.mp4 is an image. An extension in
    // neither list, such as mkv, makes a plain file.
    const auto kind = hasGifContent || images.contains(extension) ? DraftKind::image
                      : videos.contains(extension)                ? DraftKind::video
                                                                  : DraftKind::file;
    return {.kind = kind, .isGif = hasGifContent, .path = path, .fileName = name};
}

MediaReference PendingImage::source() const
{
    return path.isEmpty() ? MediaReference::fromBytes(bytes) : MediaReference::localFile(path);
}

qint64 sizeLimit(DraftKind kind, const SystemSettings& settings)
{
    const auto megabytes = kind == DraftKind::image   ? settings.maxImageSize
                           : kind == DraftKind::video ? settings.maxVideoSize
                                                      : settings.desktopMaxFileSize;
    // The clamp comes before the multiplication: a negative setting gives a limit of 0, and a huge
    // one cannot overflow. A setting of 20 gives 20 * MiB bytes.
    return std::clamp<qint64>(megabytes, 0, std::numeric_limits<qint64>::max() / MiB) * MiB;
}

QString kindWord(DraftKind kind)
{
    return kind == DraftKind::image   ? pickText("图片", "圖片", "image")
           : kind == DraftKind::video ? pickText("视频", "影片", "video")
                                      : pickText("文件", "檔案", "file");
}

bool checkFileSize(qint64 size, qint64 limit, const QString& kind)
{
    // A size equal to the limit still passes.
    if (size <= limit)
        return true;
    // With a limit of 10 MiB, a file of 10.5 MiB is shown as 10.5MB against 10MB.
    const auto body =
        pickText("当前%1大小 %2MB，超出限制 %3MB", "目前%1大小 %2MB，超出限制 %3MB",
                 "Current %1 size is %2MB, exceeding the %3MB limit")
            .arg(kind, QString::number(double(size) / MiB, 'f', 1), QString::number(limit / MiB));
    const auto hint = pickText("请选择较小的%1或进行压缩后重试", "請選擇較小的%1或壓縮後重試",
                               "Please choose a smaller %1 or compress it and try again")
                          .arg(kind);
    // The result does not wait for the dialog to be closed, so the caller goes on with its next
    // file meanwhile.
    showPrompt({.title = pickText("%1过大", "%1過大", "This %1 is too large").arg(kind),
                .message = body + "\n\n" + hint,
                .actions = {{"ok", localized("got_it")}},
                .icon = "warning_amber"});
    return false;
}

} // namespace jorvex
