#include "host/channels/clipboard/FileDrag.h"

#include "host/channels/Channel.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QWindow>

namespace jorvex::host {
namespace {

/// Holds back the deletion of an object while it is installed, and tells whether one was asked for.
class DeletionHold : public QObject {
public:
    bool wasAsked() const { return asked_; }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        asked_ = true;
        return true;
    }

    bool asked_ = false;
};

} // namespace

bool dragFileOut(QWindow& source, const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    auto* contents = new QMimeData;
    contents->setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
    // Qt deletes it once the target has fetched the data, which may be after exec() has returned.
    const QPointer drag = new QDrag(&source);
    drag->setMimeData(contents);
    // A target that finishes before the drag's own loop has ended has Qt delete the drag inside exec(), which
    // then reports the drop as ignored although the target took the file. The drag lives until exec()
    // returns.
    DeletionHold hold;
    drag->installEventFilter(&hold);
    const auto action = drag->exec(Qt::CopyAction);
    if (drag) {
        drag->removeEventFilter(&hold);
        if (hold.wasAsked())
            drag->deleteLater();
    }
    return action != Qt::IgnoreAction;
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
