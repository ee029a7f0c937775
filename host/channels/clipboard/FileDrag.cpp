#include "host/channels/clipboard/FileDrag.h"

#include "host/channels/Channel.h"

#include <QDrag>
#include <QMimeData>
#include <QStandardPaths>
#include <QWindow>

namespace jorvex::host {

bool dragFileOut(QWindow& source, const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    auto* contents = new QMimeData;
    contents->setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
    // Qt deletes it once the target has fetched the data, which may be after exec() has returned.
    auto* drag = new QDrag(&source);
    drag->setMimeData(contents);
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

QString desktopDropDirectory(QWindow& window, const Desktop& desktop, const QVariant& point)
{
    const auto values = argumentAs<QVariantList>(point).value_or(QVariantList());
    const auto x = argumentAs<int>(values.value(0));
    const auto y = argumentAs<int>(values.value(1));
    if (values.size() != 2 || !x || !y || desktop.isEscapeDown() || !desktop.isDesktopAt(window, {*x, *y}))
        return "";
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(folder).isDir() ? folder : "";
}

} // namespace jorvex::host
