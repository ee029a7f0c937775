#pragma once

#include "core/services/media/MediaSession.h"

namespace jorvex {

/// What tells one state of a local file from another.
struct FileStamp {
    /// Nothing unless the path names a regular file.
    static std::optional<FileStamp> of(const QString& path);

    qint64 size = 0;
    QDateTime modified;
    QDateTime changed;

    bool operator==(const FileStamp&) const = default;
};

/// A local file that is being uploaded. Remembered under its server address, it is shown, played and
/// dragged out without a download for as long as it is provably the same.
class RecentUpload {
public:
    /// Call before the upload. Nothing without a session, or unless the path is absolute and names a
    /// file that is not empty.
    static std::optional<RecentUpload> capture(const QString& localPath);
    static std::optional<RecentUpload> lookup(const QUrl& uri, MediaSession& session);

    void remember(const QString& url) const;
    bool unchanged() const { return FileStamp::of(path_) == stamp_; }
    const QString& path() const { return path_; }
    qint64 size() const { return stamp_.size; }

private:
    RecentUpload(const MediaSessionRef& session, QString path, FileStamp stamp);

    std::weak_ptr<MediaSession> session_;
    QString path_;
    FileStamp stamp_;
};

/// The path of the remembered file once the server has confirmed its size; empty when there is none.
Task<QString> verifiedOriginal(MediaSessionRef session, QUrl uri, qint64 limit);

} // namespace jorvex
