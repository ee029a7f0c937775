#include "shared/files/FileChooser.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/router/Navigator.h"
#include "core/router/Router.h"
#include "core/utils/AccountPreferences.h"
#include "core/utils/Text.h"
#include "shared/views/prompts/Prompts.h"

#include <QAccessible>
#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

namespace jorvex {
namespace {

/// Hears the signal of a dialog, which only QML declares.
class DialogAnswer : public QObject {
    Q_OBJECT

public:
    Completer<QVariantList> urls;

public slots:
    void take(const QVariant& chosen) { urls.complete(chosen.toList()); }
};

QString downloadsOrHome()
{
    const auto downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

QString nameFilter(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return pickText("所有文件 (*)", "所有檔案 (*)", "All files (*)");
    return pickText("支持的文件 (*.%1)", "支援的檔案 (*.%1)", "Supported files (*.%1)")
        .arg(extensions.join(" *."));
}

Task<bool> confirmReplacing(const QString& path)
{
    return confirm({.title = pickText("替换文件？", "取代檔案？", "Replace the file?"),
                    .message = pickText("“%1”已存在。", "「%1」已存在。", "“%1” already exists.")
                                   .arg(QFileInfo(path).fileName()),
                    .confirmLabel = pickText("替换", "取代", "Replace"),
                    .destructive = true});
}

/// Destroys the dialog that the toolkit drew, once the dialog that showed it is gone. Destroyed hidden, as it
/// is by then, each of its items shows again for a moment as it leaves the item that holds it, and Qt 6.4
/// tells accessibility clients of that from within the item's destructor: the bridge then reads the
/// half-destroyed item, and memory is corrupted. Nothing of it shows any more, so they are told nothing of
/// it.
void destroyDrawnDialog(QObject* drawn)
{
    const auto told = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    delete drawn;
    QAccessible::installUpdateHandler(told);
}

/// Whether the window's focus lies in none of its pages: on the window itself, or in a popup that the toolkit
/// lays over it, such as the drawn dialog.
bool focusIsAstray(const QQuickWindow& window)
{
    auto* focused = window.activeFocusItem();
    return !focused || focused == window.contentItem() || holdsPopupFocus(&window);
}

/// Gives the focus back to what had it before a dialog showed, once the dialog has let it go: the toolkit
/// leaves it on the window itself, where a reader is told nothing and Tab starts again at the window's first
/// control. What took the focus meanwhile, as a page that the choice opened, keeps it.
void giveFocusBack(QPointer<QQuickItem> focused)
{
    if (!focused || !focused->window() || !focused->isVisible())
        return;
    auto* window = focused->window();
    if (!focusIsAstray(*window))
        return;
    if (holdsPopupFocus(window)) {
        // The dialog still holds it.
        QObject::connect(
            window, &QQuickWindow::activeFocusItemChanged, focused,
            [focused] {
                QMetaObject::invokeMethod(
                    focused, [focused] { giveFocusBack(focused); }, Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
        return;
    }
    focused->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace

const Provider<FileChooser> fileChooserProvider{Lifetime::process};

Task<QStringList> FileChooser::pickFiles(Request request)
{
    return runDialog(Purpose::open,
                     {{"multiple", request.multiple},
                      {"title", pickText("选择文件", "選擇檔案", "Choose files")},
                      {"nameFilters", QStringList{nameFilter(request.extensions)}},
                      {"folder", QUrl::fromLocalFile(startFolder(Purpose::open, QDir::homePath()))}});
}

Task<QString> FileChooser::pickSaveTarget(QString suggestedName)
{
    const QDir folder(startFolder(Purpose::save, downloadsOrHome()));
    const auto chosen = co_await runDialog(
        Purpose::save, {{"title", pickText("另存为", "另存新檔", "Save as")},
                        {"nameFilters", QStringList{nameFilter({})}},
                        {"folder", QUrl::fromLocalFile(folder.path())},
                        {"suggestion", QUrl::fromLocalFile(folder.filePath(safeFileName(suggestedName)))}});
    auto path = chosen.value(0);
    // A name typed without an extension takes that of the name suggested, which says the file's type.
    const auto extension = QFileInfo(suggestedName).suffix();
    if (!path.isEmpty() && !QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty() &&
        !extension.isEmpty())
        path += '.' + extension;
    // Not every desktop's dialog asks this itself.
    co_return !QFileInfo::exists(path) || co_await confirmReplacing(path) ? path : QString();
}

QString FileChooser::folderKey(Purpose purpose)
{
    return purpose == Purpose::open ? "fileDialogFolder.open" : "fileDialogFolder.save";
}

QString FileChooser::startFolder(Purpose purpose, const QString& fallback)
{
    // Before signing in, say for a new account's photo, the device's own entry serves.
    const auto stored = appContainer().accountId().isEmpty()
                            ? preferencesProvider().string(folderKey(purpose))
                            : accountPreferencesProvider().string(folderKey(purpose));
    return stored && !stored->isEmpty() && QFileInfo(*stored).isDir() ? *stored : fallback;
}

void FileChooser::rememberFolder(Purpose purpose, const QString& folder)
{
    if (appContainer().accountId().isEmpty())
        preferencesProvider().setString(folderKey(purpose), folder);
    else
        accountPreferencesProvider().setString(folderKey(purpose), folder);
}

Task<QStringList> FileChooser::runDialog(Purpose purpose, QVariantMap properties)
{
    const auto account = appContainer().accountId();
    auto* host = appRouterProvider().navigator();
    if (!host)
        throw std::runtime_error("No window for the file dialog");
    QQmlComponent component(qmlEngine(host), viewUrl("Jorvex.Files/SystemFileDialog"));
    auto* dialog = component.createWithInitialProperties(properties);
    if (!dialog)
        throw std::runtime_error(component.errorString().toStdString());

    dialog->setParent(host);
    auto* answer = new DialogAnswer;
    answer->setParent(dialog);
    connect(dialog, SIGNAL(answered(QVariant)), answer, SLOT(take(QVariant)));
    connect(dialog, SIGNAL(answered(QVariant)), dialog, SLOT(deleteLater()));
    const auto urls = answer->urls.task();
    const QPointer<QQuickItem> focused = host->window() ? host->window()->activeFocusItem() : nullptr;
    QMetaObject::invokeMethod(dialog, "show", Q_ARG(QVariant, QVariant::fromValue(host->window())));
    // The toolkit keeps the dialog that it drew, if the desktop has none of its own, until the window goes.
    if (auto* drawn = dialog->property("chooser").value<QObject*>())
        connect(dialog, &QObject::destroyed, drawn, [drawn] { destroyDrawnDialog(drawn); });

    const auto chosen = co_await urls;
    QMetaObject::invokeMethod(this, [focused] { giveFocusBack(focused); }, Qt::QueuedConnection);
    QStringList paths;
    for (const auto& url : chosen) {
        if (url.toUrl().isLocalFile())
            paths.append(url.toUrl().toLocalFile());
    }
    // Another account may have signed in while the dialog was open.
    if (!paths.isEmpty() && appContainer().accountId() == account)
        rememberFolder(purpose, QFileInfo(paths.first()).path());
    co_return paths;
}

} // namespace jorvex

#include "FileChooser.moc"
