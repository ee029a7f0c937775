#include "tools/devserver/Uploads.h"

#include "tools/devserver/Files.h"

namespace jorvex::devserver {

QString newUploadPath(const QString& folder, const QString& fileName)
{
    static const QRegularExpression extension(R"(\.[a-z0-9]{1,8}\z)");
    const auto name = QUuid::createUuid().toString(QUuid::Id128);
    return "/uploads/" + folder + '/' + name + extension.match(fileName.toLower()).captured();
}

QString uploadFile(const Backend& backend, const QString& path)
{
    return backend.filePath(path.mid(1));
}

QString storeUpload(Backend& backend, const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    const auto path = newUploadPath(folder, fileName);
    writeFile(uploadFile(backend, path), bytes);
    return path;
}

} // namespace jorvex::devserver
