#pragma once

#include <QList>
#include <QString>

#include <memory>

class QHttpMultiPart;

namespace jorvex {

/// A multipart form. It only describes its parts, so it can be sent more than once.
class FormData {
public:
    FormData& addField(const QString& name, const QString& value);
    /// The file is streamed from the disk. An empty content type means "application/octet-stream".
    FormData& addFile(const QString& name, const QString& path, const QString& fileName,
                      const QString& contentType = {});
    FormData& addBytes(const QString& name, const QByteArray& bytes, const QString& fileName,
                       const QString& contentType = {});

    /// The body for one sending; null when a file cannot be read.
    std::unique_ptr<QHttpMultiPart> open() const;

private:
    struct Part {
        QByteArray disposition;
        QByteArray contentType;
        QByteArray bytes;
        std::optional<QString> path;
    };

    QList<Part> parts_;
};

} // namespace jorvex
