/*
 * Runs the user's actions on one item around an activity that the page shares. Each action claims
 * it with begin() and gives it back through an ActivityScope, so early returns and failures
 * release it too. forward and remove put their questions to the user before they claim it, while
 * save claims it before its file dialog. A saved item's private copy is deleted when the action
 * ends, but a document that was launched stays in opened_ until this object is destroyed.
 */
#include "features/chat/tools/assistant/AssistantItemActions.h"

#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "domain/chat/summaries/FileAssistantController.h"
#include "features/chat/forward/MediaForward.h"
#include "features/chat/tools/assistant/AssistantForward.h"
#include "features/chat/tools/assistant/AssistantTransfers.h"
#include "shared/attachments/FileLauncher.h"
#include "shared/files/DesktopMedia.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

/// Ends the page's action when it goes out of scope, whichever way the action ends.
struct ActivityScope {
    AssistantActivity& activity;
    ~ActivityScope() { activity.end(); }
};

} // namespace

AssistantItemActions::AssistantItemActions(Services services, AssistantActivity& activity,
                                           AssistantTransfers& transfers, FileAssistantController& summary,
                                           ApiPath path, CancelToken cancel)
    : services_(services),
      activity_(activity),
      transfers_(transfers),
      summary_(summary),
      path_(std::move(path)),
      cancel_(std::move(cancel))
{
}

AssistantItemActions::~AssistantItemActions()
{
    // The application that was given a document may read it long after open() has ended, so these
    // folders are deleted here and not there.
    for (const auto& attachment : opened_)
        attachment.dispose();
}

// Carries the page's cancel token and reports progress to the shared activity. The other fields
// keep their defaults, and open() sets its own root afterwards.
AssistantDownload AssistantItemActions::download()
{
    return {.cancel = cancel_,
            .progress = [this](qint64 done, qint64 total) { activity_.update(done, total); }};
}

Task<> AssistantItemActions::chooseAction(FileAssistantItem item)
{
    // The activity is only checked here, not claimed: the chosen action calls begin() itself and
    // would be refused if the sheet already held it.
    if (activity_.isBusy())
        co_return;
    QList<MobileAction> actions{{.key = "forward", .label = "转发给朋友", .icon = "forward"}};
    if (!item.isNote())
        actions.append({.key = "save", .label = "保存", .icon = "save_alt"});
    actions.append({.key = "delete", .label = "删除", .icon = "delete_outline", .destructive = true});
    const auto choice = co_await socialChoices({.actions = actions, .cancelLabel = "取消"});
    if (choice == "forward")
        co_await forward(item);
    else if (choice == "save")
        co_await save(item);
    else if (choice == "delete")
        co_await remove(item);
}

Task<> AssistantItemActions::forward(FileAssistantItem item)
{
    if (activity_.isBusy())
        co_return;
    const auto chats = mediaForwardDestinations(co_await forwardChatsProvider().loadForwardChats(), {});
    // Another action may have begun while the chats were loading, so the check is repeated before
    // the picker opens.
    if (activity_.isBusy())
        co_return;
    if (chats.isEmpty())
        co_return AppSnackBar::plain("暂无可转发的会话");
    const auto chat = co_await pickMediaForwardDestination(chats);
    // The order matters: the confirmation needs a picked chat, and begin() comes last so that
    // backing out of either question leaves the activity unclaimed.
    if (!chat || !co_await confirmMessageForward(*chat) || !activity_.begin())
        co_return;
    const ActivityScope scope{activity_};
    const bool sent = co_await forwardSelfItemToChat(&services_.api, &outboxProvider(), item, chat->id);
    AppSnackBar::plain(sent ? "已转发给「" + mediaForwardChatName(*chat) + "」"
                            : QStringLiteral("转发失败，请重试"));
}

Task<> AssistantItemActions::save(FileAssistantItem item)
{
    // begin() is called only for an item that is not a note, since returning after a successful
    // begin() without a scope would leave the page busy.
    if (item.isNote() || !activity_.begin())
        co_return;
    const ActivityScope scope{activity_};
    AssistantAttachment copy;
    try {
        // Thrown inside the try, so a bad name ends in the same log entry and notice as a failed
        // download, before the dialog opens.
        if (!validAssistantName(item.name))
            throw std::runtime_error("Not a valid file name");
        const auto target = co_await services_.chooser.pickSaveTarget(item.name);
        if (target.isEmpty())
            co_return;
        copy = co_await loadAssistantAttachment(&services_.api, item, download());
        co_await copyFile(copy.file(), target);
        AppSnackBar::plain("文件已保存");
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Save failed:" << error.what();
        AppSnackBar::plain("无法下载或保存文件，请重试");
    }
    // Reached after success and after a caught failure alike, so the private copy also goes when
    // writing to the target throws.
    copy.dispose();
}

Task<> AssistantItemActions::remove(FileAssistantItem item)
{
    if (activity_.isBusy())
        co_return;
    const bool yes = co_await confirm({.title = "确认删除",
                                       .message = "删除后将无法恢复，确定要删除这条记录吗？",
                                       .confirmLabel = "删除",
                                       .destructive = true,
                                       .cancelLabel = "取消"});
    // begin() can still refuse after a yes, because another action may have started while the
    // question was open.
    if (!yes || !activity_.begin())
        co_return;
    const ActivityScope scope{activity_};
    const auto answer = co_await services_.api.remove(path_ / item.id, {.cancel = cancel_});
    if (answer.isSuccess()) {
        // The item leaves the loaded list at once, without waiting for a new page.
        transfers_.forget(item.id);
        summary_.refresh();
        AppSnackBar::plain("已删除");
    } else if (answer.code > 0) {
        // Only an answer with a positive code has its own message shown: a code of 403 with an
        // empty message gives the short notice, and a code of 0 gives the one that asks to try
        // again.
        AppSnackBar::plain(answer.message.isEmpty() ? QStringLiteral("删除失败")
                                                    : localizeServerMessage(answer.message));
    } else {
        AppSnackBar::plain("删除失败，请重试");
    }
}

Task<> AssistantItemActions::open(FileAssistantItem item)
{
    if (activity_.isBusy())
        co_return;
    if (!canOpenAssistantDocument(item.name))
        co_return AppSnackBar::plain("此格式不支持直接打开，请点右侧下载按钮保存");
    if (!activity_.begin())
        co_return;
    const ActivityScope scope{activity_};
    AssistantAttachment copy;
    try {
        auto how = download();
        // Opened documents are gathered under a folder of their own, in which the download makes
        // its private one.
        how.root = ensureDirectory(assistantTemporaryRoot() + "/assistant_docs");
        copy = co_await loadAssistantAttachment(&services_.api, item, how);
        if (services_.launcher.launch(copy.file())) {
            // The exchange moves the launched copy into opened_ and leaves an empty one behind, so
            // the dispose() below does not delete a file that an application is opening. After a
            // refused launch the copy is still here and goes at once.
            opened_.append(std::exchange(copy, {}));
        } else {
            AppSnackBar::plain("没有可用的打开方式，请点右侧下载按钮保存");
        }
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Open failed:" << error.what();
        AppSnackBar::plain("打开文件失败，请重试或下载保存");
    }
    copy.dispose();
}

} // namespace jorvex
