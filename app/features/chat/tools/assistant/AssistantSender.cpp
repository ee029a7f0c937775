/*
 * Sends one note or file at a time and remembers it in pending_ until it has gone through. A
 * picked file is queued first and goes out with the next send(), while a note is made from the
 * text at that moment. send() claims the shared activity, checks large files against the limit
 * from the settings and leaves the route to upload(). A failed item keeps its request id, so the
 * next send() repeats the same request instead of making a new one.
 */
#include "features/chat/tools/assistant/AssistantSender.h"

#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/media/MediaError.h"
#include "core/services/media/upload/DesktopFileUpload.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"

namespace jorvex {

// The limit itself still passes: with 100, a length of exactly 100 * MiB gives an empty text, and
// one byte more gives the refusal.
QString desktopLimitRefusal(qint64 length, qint64 limitMegabytes)
{
    if (length <= limitMegabytes * MiB)
        return {};
    return "电脑端文件不能超过" + QString::number(limitMegabytes) + " MB";
}

AssistantSender::AssistantSender(ApiClient& api, SystemSettingsService& settings, AssistantActivity& activity,
                                 Target target, CancelToken cancel)
    : api_(api),
      settings_(settings),
      activity_(activity),
      target_(std::move(target)),
      cancel_(std::move(cancel))
{
}

void AssistantSender::queueFile(const QString& path, const QString& name)
{
    if (!mayCompose())
        return;
    pending_ = PendingAssistantItem{.path = path, .name = name, .requestId = newUuid()};
    queued_ = true;
    emit changed();
}

void AssistantSender::dropPending()
{
    pending_.reset();
    queued_ = false;
    emit changed();
}

Task<AssistantSender::Outcome> AssistantSender::send(QString text)
{
    // A waiting item takes precedence, and the given text is then ignored. Only without one does
    // the text become a note with a new request id.
    auto item = pending_.value_or(PendingAssistantItem{.requestId = newUuid(), .text = text.trimmed()});
    // begin() is tried last, so an empty note does not claim the activity.
    if ((!item.isFile() && item.text.isEmpty()) || !activity_.begin())
        co_return Outcome::none;
    // Stored before the first attempt, so that a failure at any later step leaves the item in
    // place for another try.
    pending_ = item;
    queued_ = false;
    emit changed();

    auto outcome = Outcome::none;
    try {
        // A file that is gone has length 0 here; the check below turns that into an error before
        // anything is uploaded.
        const auto length = item.isFile() ? QFileInfo(item.path).size() : 0;
        if (item.isFile() && !QFileInfo(item.path).isFile())
            throw MediaError(MediaError::Kind::file, "The file is gone");
        // The settings are fetched only for lengths from the threshold up, so notes and smaller
        // files go without this request and without the limit check.
        const auto refusal =
            length >= chunkedFileThreshold
                ? desktopLimitRefusal(length, (co_await settings_.getSettings(true)).desktopMaxFileSize)
                : QString();
        if (!refusal.isEmpty()) {
            // A refused file is dropped, unlike one whose upload failed, which stays pending.
            pending_.reset();
            AppSnackBar::plain(refusal);
        } else if (const auto answer = co_await upload(item, length); !answer.isSuccess()) {
            AppSnackBar::plain(answer.message.isEmpty() ? QStringLiteral("发送失败，请重试")
                                                        : localizeServerMessage(answer.message));
        } else {
            // Rows find the original through this entry by the item's request id, so it must be in
            // place before the list is fetched again.
            if (item.isFile())
                localPaths_.insert(item.requestId, item.path);
            pending_.reset();
            outcome = item.isFile() ? Outcome::file : Outcome::note;
        }
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Send failed:" << error.what();
        AppSnackBar::plain("发送失败，请重试");
    }
    activity_.end();
    emit changed();
    co_return outcome;
}

Task<ApiResponse<>> AssistantSender::upload(PendingAssistantItem item, qint64 length)
{
    // A progress report may come after the activity has gone, so it is held by a guarded pointer.
    const auto progress = [activity = QPointer(&activity_)](qint64 done, qint64 total) {
        if (activity)
            activity->update(done, total);
    };
    // This is the same threshold as in send(), so a file that takes this route has already been
    // held against the limit.
    if (length >= chunkedFileThreshold) {
        using enum DesktopFileUpload::Target;
        co_return co_await uploadDesktopFile(&api_, {.path = item.path,
                                                     .name = item.name,
                                                     .size = length,
                                                     .requestId = item.requestId,
                                                     .target = target_.selfChat ? selfChat : assistant,
                                                     .onProgress = progress,
                                                     .cancel = cancel_});
    }
    FormData form;
    // Notes and small files share one form: a queued file sends an empty text, and a note adds no
    // file.
    form.addField("request_id", item.requestId).addField("text", item.text);
    if (item.isFile())
        form.addFile("file", item.path, item.name);
    co_return co_await api_.upload(target_.path, form, {.cancel = cancel_, .onSendProgress = progress});
}

} // namespace jorvex
