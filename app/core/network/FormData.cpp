/*
 * Collects the parts of a multipart form as headers plus factories, and builds a fresh
 * QHttpMultiPart from them for each sending. The add methods read no file and open no device;
 * open() runs the factories in the order in which the parts were added.
 */
#include "core/network/FormData.h"

#include "core/network/OneShotDevice.h"

#include <QFile>
#include <QHttpMultiPart>

namespace jorvex {

namespace {

/// Escaped as browsers do, so that no name can end its header.
QByteArray quoted(const QString& name)
{
    auto text = name.toUtf8();
    // A name such as a"b goes out as a%22b; a bare quote would close the value early, and a line
    // break would start a new header.
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A").replace('\\', "%5C");
    return '"' + text + '"';
}

QByteArray dispositionOf(const QString& name)
{
    return "form-data; name=" + quoted(name);
}

} // namespace

FormData& FormData::addField(const QString& name, const QString& value)
{
    // The empty content type makes open() leave out the Content-Type header, which sets a plain
    // field apart from a file.
    parts_.append({dispositionOf(name), {}, [value] { return deviceOver(value.toUtf8()); }});
    return *this;
}

FormData& FormData::addFile(const QString& name, const QString& path, const QString& fileName,
                            const QString& contentType)
{
    const auto open = [path]() -> std::unique_ptr<QIODevice> {
        auto file = std::make_unique<QFile>(path);
        // Runs at each sending, so a file that has vanished since addFile() shows up as null in
        // open().
        return file->open(QIODevice::ReadOnly) ? std::move(file) : nullptr;
    };
    return addDevice(name, open, fileName, contentType);
}

FormData& FormData::addBytes(const QString& name, const QByteArray& bytes, const QString& fileName,
                             const QString& contentType)
{
    return addDevice(name, [bytes] { return deviceOver(bytes); }, fileName, contentType);
}

FormData& FormData::addDevice(const QString& name, DeviceFactory open, const QString& fileName,
                              const QString& contentType)
{
    // simplified() turns line breaks into spaces, so the type cannot add a header line.
    const auto type = contentType.toLatin1().simplified();
    parts_.append({dispositionOf(name) + "; filename=" + quoted(fileName),
                   type.isEmpty() ? "application/octet-stream" : type, std::move(open)});
    return *this;
}

std::unique_ptr<QHttpMultiPart> FormData::open() const
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& part : parts_) {
        auto source = part.open();
        // One unreadable part gives up the whole form; no shortened form is sent.
        if (!source)
            return nullptr;
        QHttpPart httpPart;
        httpPart.setRawHeader("Content-Disposition", part.disposition);
        if (!part.contentType.isEmpty())
            httpPart.setRawHeader("Content-Type", part.contentType);
        // QHttpPart does not take ownership of its body device, which has to live as long as the
        // form does.
        httpPart.setBodyDevice(new OneShotDevice(std::move(source), form.get()));
        form->append(httpPart);
    }
    return form;
}

} // namespace jorvex
