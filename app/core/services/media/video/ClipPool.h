#pragma once

#include "core/services/media/MediaSession.h"
#include "core/services/media/RecencyList.h"

#include <QTemporaryDir>

namespace jorvex {

inline constexpr qint64 clipSizeLimit = 24 * MiB;

/// A private video on disk, alone in a folder that is deleted with the last copy of this record.
struct Clip {
    /// Makes the folder for a file that is yet to be written.
    static Clip create(const QString& extension);

    std::shared_ptr<QTemporaryDir> folder;
    QString file;
    qint64 bytes = 0;
    /// The strong ETag under which the server sent it.
    QByteArray tag;
};

/// A session's clips that no player holds, and the relay downloads that will add to them.
class ClipPool : public RecencyList<Clip> {
public:
    /// Ends when no relay is downloading the video.
    Task<> receiving(const QUrl& uri) const { return downloads_.value(uri, readyTask()); }
    void noteDownload(const QUrl& uri, const Task<>& download);

private:
    QHash<QUrl, Task<>> downloads_;
};

/// Takes the video's clip out of the pool, provided the server confirms that it is unchanged.
Task<std::optional<Clip>> takeClip(MediaSessionRef session, QUrl uri);
/// Puts a clip into the pool, which keeps the three newest; after the session's end it is dropped.
void returnClip(MediaSession& session, const QUrl& uri, const Clip& clip);

/// Whether an answer of this size may be kept as a clip.
bool canKeepClip(const MediaHeaders& headers, qint64 size);
/// The media type of a playable extension; empty for any other.
QByteArray clipMediaType(const QString& extension);

} // namespace jorvex
