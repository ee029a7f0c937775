#include "tools/devserver/Store.h"

#include "tools/devserver/Files.h"

#include <QFile>
#include <QJsonDocument>

namespace jorvex::devserver {

Store::Store(const QString& file) : file_(file)
{
    const auto document = QJsonDocument::fromJson(readFile(file));
    if (QFile::exists(file) && !document.isObject())
        throw std::runtime_error(QString("%1 is damaged; start with --reset").arg(file).toStdString());
    document_ = document.object();
}

void Store::save()
{
    auto document = document_;
    for (const auto& [name, section] : sections_) {
        if (section.write)
            document[name] = section.write();
    }
    if (document == document_)
        return;
    writeFile(file_, QJsonDocument(document).toJson(QJsonDocument::Compact));
    document_ = document;
}

} // namespace jorvex::devserver
