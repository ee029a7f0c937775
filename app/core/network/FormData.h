#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QHttpMultiPart;

namespace jorvex {

/// A multipart form. It only describes its parts, so it can be sent more than once.
class FormData {
public:
    using DeviceFactory = std::function<std::unique_ptr<QIODevice>()>;

    FormData& addField(const QString& name, const QString& value);
    /// The file is streamed from the disk. An empty content type means "application/octet-stream".
    FormData& addFile(const QString& name, const QString& path, const QString& fileName,
                      const QString& contentType = {});
    FormData& addBytes(const QString& name, const QByteArray& bytes, const QString& fileName,
                       const QString& contentType = {});

    /// The factory yields an open device of known size for each sending, or null when it cannot.
    FormData& addDevice(const QString& name, DeviceFactory open, const QString& fileName,
                        const QString& contentType = {});

    /// The body for one sending; null when a file cannot be read.
    std::unique_ptr<QHttpMultiPart> open() const;

private:
    struct Part {
        QByteArray disposition;
        QByteArray contentType;
        DeviceFactory open;
    };

    QList<Part> parts_;
};

} // namespace jorvex
