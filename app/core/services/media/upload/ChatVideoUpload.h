#pragma once

#include "core/async/Coordination.h"
#include "core/services/media/MediaError.h"

#include <QSize>

namespace jorvex {

class ApiClient;

/// The server refused a video, or the transfer broke (code -1).
class VideoUploadFailure : public std::runtime_error {
public:
    VideoUploadFailure(qint64 code, QString message)
        : std::runtime_error("Video upload refused with code " + std::to_string(code)),
          code(code),
          message(std::move(message))
    {
    }

    qint64 code;
    QString message;
};

struct ChatVideoUpload {
    QString path;
    /// A fresh UUID.
    QString uploadId;
    /// Without one the video goes in a single request.
    QString chatId;
    /// A cover chosen earlier: a local path or a server reference.
    QString thumbnail;
    /// Told the local cover picture before it is uploaded.
    std::function<void(const QString& path, std::optional<QSize> size)> onCover;
    /// Told fractions from 0 to 1, at most every 100 ms.
    std::function<void(double fraction)> onProgress;
    /// Left cancelled when the upload ends, which stops a cover that is still on its way.
    CancelToken cancel;
};

struct UploadedVideo {
    QString url;
    /// Empty without a cover.
    QString thumbnail;
    std::optional<QSize> coverSize;
    qint64 size = 0;
    QString mimeType;
};

/// Uploads a local video and its cover side by side. Fails with a VideoUploadFailure or a MediaError, whose
/// kinds `file` and `format` mean that the file is of no use.
Task<UploadedVideo> uploadChatVideo(ApiClient* api, ChatVideoUpload upload);

/// "application/octet-stream" for anything that cannot be sent as a video.
QString videoMime(const QString& path);
/// The full address of a server video or picture; empty for anything else, such as a local path.
QString remoteVideoAsset(const QString& reference);

} // namespace jorvex
