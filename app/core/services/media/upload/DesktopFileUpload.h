#pragma once

#include "core/network/ApiClient.h"
#include "core/services/media/MediaError.h"

namespace jorvex {

/// Files of this size and more go up in chunks.
inline constexpr qint64 chunkedFileThreshold = 96 * MiB;

struct DesktopFileUpload {
    enum class Target { chat, assistant, selfChat };

    QString path;
    QString name;
    qint64 size = 0;
    QString requestId;
    Target target = Target::chat;
    QString chatId;
    ByteProgress onProgress;
    CancelToken cancel;
};

/// Streams a file in chunks of 8 MiB. Yields the reply to the last chunk, or to the first that was refused;
/// fails with a MediaError when the file changes, the session ends or the server loses count.
Task<ApiResponse<>> uploadDesktopFile(ApiClient* api, DesktopFileUpload upload);

} // namespace jorvex
