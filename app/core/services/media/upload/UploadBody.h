#pragma once

#include "core/network/FormData.h"

#include <QIODevice>

namespace jorvex {

/// The bytes of an upload, described as ranges of one file and pieces held in memory. Nothing is read until
/// it is sent, and it can be sent any number of times.
class UploadBody {
public:
    explicit UploadBody(QString path) : path_(std::move(path)) {}
    static UploadBody wholeFile(const QString& path, qint64 length);

    UploadBody& addRange(qint64 offset, qint64 length);
    UploadBody& addBytes(const QByteArray& bytes);

    const QString& path() const { return path_; }
    qint64 size() const;
    UploadBody slice(qint64 offset, qint64 length) const;

    /// A seekable stream; null when the file cannot be opened or has become too short.
    std::unique_ptr<QIODevice> open() const;
    /// Adds the body to a form as its part "file".
    void addTo(FormData& form, const QString& fileName, const QString& contentType) const;

private:
    class Stream;

    struct Piece {
        qint64 offset = 0;
        qint64 length = 0;
        /// What the offset counts in; without it, the file.
        std::optional<QByteArray> memory;
    };

    QString path_;
    QList<Piece> pieces_;
};

/// A form that begins with "chat_id" when there is one.
FormData chatForm(const QString& chatId);

} // namespace jorvex
