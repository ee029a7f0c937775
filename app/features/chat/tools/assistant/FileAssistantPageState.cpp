/*
 * Ties the page to three helpers that share one activity: one loads the items, one sends, and one
 * acts on single items. start() creates them and must run before the user's commands. Changes of
 * the list go through publish(), which rebuilds the rows, while those of the sender and the
 * activity only signal the page's properties. New pages are fetched at the start, when the
 * summary's latest id differs, on resuming, by a poll, on request and after a send. Read marks go
 * through acknowledge(), which tests its conditions afresh each time.
 */
#include "features/chat/tools/assistant/FileAssistantPageState.h"

#include "core/platform/AppLifecycle.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Log.h"
#include "domain/chat/summaries/FileAssistantController.h"
#include "features/chat/tools/assistant/AssistantItemActions.h"
#include "features/chat/tools/assistant/AssistantSender.h"
#include "features/chat/tools/assistant/AssistantTransfers.h"
#include "shared/attachments/FileLauncher.h"
#include "shared/files/FileChooser.h"
#include "shared/viewer/Viewers.h"

#include <QMimeDatabase>

namespace jorvex {
namespace {

const QStringList mediaExtensions{"jpg",  "jpeg", "png", "gif", "webp", "bmp", "heic",
                                  "heif", "mp4",  "mov", "m4v", "webm", "avi"};

QString currentAccountId()
{
    const auto& user = authServiceProvider().state().user;
    return user ? user->uuid : QString();
}

/// The first bytes, by which a picked picture without a known type is told apart.
QByteArray headOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

} // namespace

FileAssistantPageState::FileAssistantPageState() = default;
FileAssistantPageState::~FileAssistantPageState()
{
    // The members are destroyed only after this body, so the cancel comes while the helpers that
    // were given the token still exist.
    cancel_.cancel();
}

void FileAssistantPageState::start()
{
    // Taken once, at the start. After a change of account isForAccount() turns false, and previews
    // opened with this id become unavailable.
    accountId_ = currentAccountId();
    summary_ = selfChat_ ? selfChatProvider() : fileAssistantProvider();
    const ApiPath path = selfChat_ ? "chat/self-chat" : "chat/file-assistant";
    auto& api = apiClientProvider();
    transfers_ = std::make_unique<AssistantTransfers>(api, path, cancel_);
    sender_ = std::make_unique<AssistantSender>(api, systemSettingsServiceProvider(), activity_,
                                                AssistantSender::Target{path, selfChat_}, cancel_);
    // The actions keep references to the transfers and the summary, so both must exist by now.
    actions_ = std::make_unique<AssistantItemActions>(
        AssistantItemActions::Services{api, fileChooserProvider(), fileLauncherProvider()}, activity_,
        *transfers_, *summary_, path, cancel_);

    // publish() uses the sender as well as the transfers, so the signals are connected only once
    // both are there.
    connect(transfers_.get(), &AssistantTransfers::changed, this, &FileAssistantPageState::publish);
    connect(sender_.get(), &AssistantSender::changed, this, &FileAssistantPageState::changed);
    connect(&activity_, &AssistantActivity::changed, this, &FileAssistantPageState::changed);
    // An item from another device moves the summary on; so does one of this page's, once it is in.
    connect(summary_.get(), &FileAssistantController::changed, this, [this] {
        // Any difference leads to a fetch: with 41 at the top of the list and 42 in the summary,
        // the page is out of step. Equal ids fetch nothing.
        const auto latest = summary_->state().latestId();
        const auto& items = transfers_->list().items;
        if (latest && (items.isEmpty() || items.first().id != *latest))
            transfers_->fetch();
    });
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this, [this] {
        // The page may be closed before the fetch ends, hence the guarded pointer.
        transfers_->fetch().whenDone([self = QPointer(this)] {
            if (self)
                self->acknowledge();
        });
    });
    connect(&entry(), &PageEntry::positionChanged, this, &FileAssistantPageState::acknowledge);
    // In the background the timer fetches nothing; the handler above catches up on resuming.
    poll_.every(30s, [this] {
        if (isForeground())
            transfers_->fetch();
    });
    publish();
    transfers_->fetch();
}

QString FileAssistantPageState::title() const
{
    if (!selfChat_)
        return "文件传输助手";
    return ownName() + "（我）";
}

// The nickname, or the username when that is empty. With nobody signed in the result is empty.
QString FileAssistantPageState::ownName() const
{
    const auto& user = authServiceProvider().state().user;
    return user ? (user->nickname.isEmpty() ? user->username : user->nickname) : QString();
}

QString FileAssistantPageState::avatar() const
{
    const auto& user = authServiceProvider().state().user;
    return user ? user->avatar : QString();
}

// Properties can be read before start() has made the helpers, so this getter and those below
// answer for a missing one: not loading, no error, an empty list and no composing.
bool FileAssistantPageState::isLoading() const
{
    return transfers_ && transfers_->isLoading();
}

QString FileAssistantPageState::error() const
{
    return transfers_ ? transfers_->error() : QString();
}

bool FileAssistantPageState::hasMore() const
{
    return transfers_ && transfers_->list().more;
}

bool FileAssistantPageState::isEmpty() const
{
    return !transfers_ || transfers_->list().items.isEmpty();
}

QString FileAssistantPageState::pendingLabel() const
{
    // send() clears the queued mark before it uploads, so without the busy check an item on its
    // way would be labelled as waiting for a retry.
    if (!sender_ || !sender_->pending() || activity_.isBusy())
        return {};
    const auto& pending = *sender_->pending();
    // A picked a.pdf reads "待发送：a.pdf" before its first try and "待重试：a.pdf" after a failed one.
    return QString(sender_->isQueued() ? "待发送" : "待重试") + "：" +
           (pending.isFile() ? pending.name : pending.text);
}

bool FileAssistantPageState::isQueued() const
{
    return sender_ && sender_->isQueued();
}

bool FileAssistantPageState::mayCompose() const
{
    return sender_ && sender_->mayCompose();
}

void FileAssistantPageState::publish()
{
    // The rows are built from the whole list each time, with headings for the present moment and
    // paths from the sender, so files sent from this page show without a download.
    rows_.assign(assistantRows(transfers_->list().items, Clock::now(),
                               [this](const QString& requestId) { return sender_->localPath(requestId); }));
    if (!transfers_->isLoading() || !transfers_->list().items.isEmpty())
        rows_.setLoaded();
    emit changed();
    // A new first item may already be in view, so the read mark is tried after each change of the
    // list.
    acknowledge();
}

// Without the check for an empty id, being signed out at the start and now would count as the same
// account.
bool FileAssistantPageState::isForAccount() const
{
    return !accountId_.isEmpty() && currentAccountId() == accountId_;
}

bool FileAssistantPageState::isForeground() const
{
    return appLifecycleProvider().state() == AppLifecycleState::resumed && entry().isCurrent();
}

// Both values are kept, because acknowledge() is also called when the list, the page's position or
// the application's state changes.
void FileAssistantPageState::viewed(bool awayFromLatest, bool newestVisible)
{
    awayFromLatest_ = awayFromLatest;
    newestVisible_ = newestVisible;
    acknowledge();
}

void FileAssistantPageState::acknowledge()
{
    if (!transfers_)
        return;
    const auto& items = transfers_->list().items;
    // The list is newest first, so the first id stands for everything loaded. One failing
    // condition holds the mark back until a later call, and the same id may be marked more than
    // once.
    if (isForAccount() && newestVisible_ && !awayFromLatest_ && isForeground() && !items.isEmpty())
        summary_->markRead(items.first().id);
}

std::optional<FileAssistantItem> FileAssistantPageState::itemOf(const QString& key) const
{
    // The key is the id as text, as the rows carry it. The item is returned as a copy, so an
    // action can go on with it when the list changes meanwhile.
    return transfers_ ? transfers_->item(key.toLongLong()) : std::nullopt;
}

void FileAssistantPageState::refresh()
{
    transfers_->fetch();
}

void FileAssistantPageState::loadEarlier()
{
    transfers_->fetchOlder();
}

Task<> FileAssistantPageState::pick(bool media)
{
    // Keeps the chooser from opening in vain. queueFile() checks again, since an action may have
    // begun while it was open.
    if (!sender_->mayCompose())
        co_return;
    try {
        const auto paths =
            co_await fileChooserProvider().pickFiles({.extensions = media ? mediaExtensions : QStringList()});
        if (paths.isEmpty())
            co_return;
        // One item waits at a time, so only the first of the picked paths is used.
        const QFileInfo file(paths.first());
        auto name = file.fileName();
        if (media) {
            // The type is read from the content and not from the extension, and goes with the
            // first bytes, 64 at most, into the upload name. A file picked as a plain one keeps
            // its name.
            const auto type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent).name();
            name = assistantUploadName(name, type, headOf(file.filePath()));
        }
        sender_->queueFile(file.filePath(), name);
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Pick failed:" << error.what();
        AppSnackBar::plain(media ? "无法读取相册" : "无法选择文件");
    }
}

Task<> FileAssistantPageState::sendNow(QString text)
{
    const auto outcome = co_await sender_->send(text);
    // Covers an empty note, a busy page, a refused file and a failed send alike; the sender has
    // shown a notice where one is due.
    if (outcome == AssistantSender::Outcome::none)
        co_return;
    if (outcome == AssistantSender::Outcome::note)
        emit noteSent();
    summary_->refresh();
    co_await transfers_->fetch();
    // Comes after the fetch, so that the rows have had their chance to take in the new item.
    emit jumpToLatest();
}

void FileAssistantPageState::dropPending()
{
    sender_->dropPending();
}

void FileAssistantPageState::showActions(const QString& key)
{
    if (const auto item = itemOf(key))
        actions_->chooseAction(*item);
}

void FileAssistantPageState::save(const QString& key)
{
    if (const auto item = itemOf(key))
        actions_->save(*item);
}

void FileAssistantPageState::openDocument(const QString& key)
{
    if (const auto item = itemOf(key))
        actions_->open(*item);
}

void FileAssistantPageState::preview(const QString& key)
{
    const auto item = itemOf(key);
    // Notes and plain files have nothing to preview, and AssistantMediaState would report a plain
    // file as unavailable.
    if (!item || item->isNote() || assistantMedia(item->name) == AssistantMedia::file)
        return;
    // Without a row the local address is empty, and the preview downloads its own copy.
    const auto* row = rows_.find(key);
    router().show(popupPage("Jorvex.FileAssistant/AssistantPreview",
                            {{"itemId", key},
                             {"name", item->name},
                             {"size", double(item->size)},
                             {"accountId", accountId_},
                             {"localFile", row ? row->localFile : QString()}}));
}

void FileAssistantPageState::closePanel()
{
    // Pushed over the inbox on a narrow window, it has a page to go back to; as the shell's panel, none.
    if (entry().canGoBack())
        close();
    else
        desktopSelectionProvider().setPanel({});
}

} // namespace jorvex
