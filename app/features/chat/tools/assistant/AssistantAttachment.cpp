/*
 * Downloads an assistant file into a temporary folder of its own and hands both over as an
 * attachment. Until the checks pass, QTemporaryDir owns the folder and removes it on a throw;
 * afterwards it stays until dispose(). The sweep removes every folder under the shared root, so it
 * must run before any attachment there is in use.
 */
#include "features/chat/tools/assistant/AssistantAttachment.h"

#include "core/async/Await.h"
#include "core/services/media/MediaError.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"

#include <QTemporaryDir>

namespace jorvex {
namespace {

/// A file that a player or a decoder still holds is let go of by then.
constexpr Duration retryDelay = 500ms;

bool removeFolder(const QString& folder)
{
    return QDir(folder).removeRecursively();
}

// Holds its own copy of the path, as the attachment may be gone before the delay ends.
Task<> removeLater(QString folder)
{
    co_await delay(retryDelay);
    removeFolder(folder);
}

} // namespace

void AssistantAttachment::dispose() const
{
    // QDir takes an empty path for the current directory, so one must never reach removeFolder().
    if (folder_.isEmpty() || removeFolder(folder_))
        return;
    removeLater(folder_);
}

QString assistantTemporaryRoot()
{
    return ensureDirectory(appTempDirectory() + "/assistant");
}

void sweepAssistantFiles()
{
    QDir root(assistantTemporaryRoot());
    for (const auto& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!removeFolder(root.filePath(entry)))
            logLine("FileAssistant") << "Could not sweep a folder of an earlier run";
    }
}

Task<AssistantAttachment> loadAssistantAttachment(ApiClient* api, FileAssistantItem item,
                                                  AssistantDownload how)
{
    if (!validAssistantName(item.name))
        throw MediaError(MediaError::Kind::format, "Not a valid file name");
    QTemporaryDir folder((how.root.isEmpty() ? assistantTemporaryRoot() : how.root) + '/' + how.prefix +
                         "XXXXXX");
    if (!folder.isValid())
        throw MediaError(MediaError::Kind::file, "No private folder");
    // Valid names may still be too long for the file system; the shortened one stays inside the folder.
    const auto target = folder.filePath(safeFileName(item.name));
    const auto answer =
        co_await api->downloadAssistantFile(QString::number(item.id), target, how.cancel, how.progress);
    // Asked before the answer, so that a cancelled download is not reported as a failed transfer.
    if (how.cancel.isCancelled())
        throw MediaError(MediaError::Kind::cancelled, "Cancelled");
    if (!answer.isSuccess())
        throw MediaError(MediaError::Kind::transfer, answer.message);
    // A size of 0 or less passes only if the caller allows it; otherwise 1100 bytes on disk for a
    // stated 1200 are refused.
    if (QFileInfo(target).size() != item.size && !(how.sizeMayBeUnknown && item.size <= 0))
        throw MediaError(MediaError::Kind::format, "Size mismatch");
    folder.setAutoRemove(false);
    co_return AssistantAttachment(folder.path(), target);
}

} // namespace jorvex
