#pragma once

#include "core/services/media/MediaSession.h"

#include <QJsonObject>

/// Uploads that only a signed-in user may read. The reads use the given session, or else the current one,
/// and fail with a MediaError.
namespace jorvex::PrivateMedia {

inline constexpr qint64 memoryLimit = 64 * MiB;
inline constexpr qint64 fileLimit = GiB;

/// Whether a bare path, or an address on the API origin, names a private upload.
bool isProtected(const QString& reference);
/// Whether the path lies among the user's own uploads; it does not ask isProtected().
bool selfProtected(const QString& reference);
/// The absolute address of a private upload; throws for any other reference.
QUrl uri(const QString& reference);
/// Whether an address may be streamed, relayed and kept as a clip.
bool isStreamCandidate(const QUrl& uri);
/// The private paths that a message's content refers to, each once.
QStringList references(const QJsonObject& content);

struct ReadOptions {
    MediaSessionRef owner;
    qint64 limit = memoryLimit;
    CancelToken cancel;
};

Task<QByteArray> bytes(QString reference, ReadOptions options = {});

struct DownloadOptions {
    MediaSessionRef owner;
    ByteProgress progress;
    bool video = false;
    CancelToken cancel;
};

/// Streams into a file, which is removed again when the download fails.
Task<MediaHeaders> download(QString reference, QString target, DownloadOptions options = {});

/// Copies the user's own original, or a kept clip, to the target; false when there is neither.
Task<bool> copyLocalDragOriginal(QString reference, QString target, MediaSessionRef session, bool video);

} // namespace jorvex::PrivateMedia
