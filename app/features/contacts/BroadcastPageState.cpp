/*
 * Sends one text or one attachment to many chosen contacts, each in a private chat, and tracks the
 * result per recipient. batch_ decides the mode: when it is set, the attachment it holds is sent
 * and its progress is saved along the way, so that runRestore can bring an unfinished batch back;
 * without it the typed message goes out. selected_ and results_ are keyed by the contact's stable
 * key, and publish turns them into rows after a change. sending_ shuts out picking, toggling,
 * checking and discarding while a run is under way, and state is tested again after waits.
 */
#include "features/contacts/BroadcastPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/AuthService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

/// The text mode: one typed message into the recipient's private chat, queued when offline.
Task<BroadcastResult> sendText(ContactItem contact, QString text)
{
    // Remembered before the first wait, to notice an account switch while the chat is being
    // created.
    const auto account = authServiceProvider().userId();
    if (account.isEmpty())
        co_return BroadcastResult::failed;
    auto& chats = chatListProvider();
    const auto chat =
        co_await chats.joining().createPrivateChat(contact.avatar, contact.stableKey(), contact.name);
    // Without this test a message begun under one account could go out under another.
    if (!chat || authServiceProvider().userId() != account)
        co_return BroadcastResult::failed;
    const auto sent = co_await messageListProvider(chat->id)->sendTextMessage(text);
    switch (sent.outcome) {
    case SendResult::Outcome::sent:
        // Only a message that was really sent becomes the chat's preview; a queued one returns
        // without touching the list.
        chats.updateLastMessage(chat->id, text, MessageContentType::text);
        co_return BroadcastResult::sent;
    case SendResult::Outcome::queued:
        co_return BroadcastResult::queued;
    default:
        co_return BroadcastResult::failed;
    }
}

} // namespace

QString broadcastResultLabel(BroadcastResult result)
{
    switch (result) {
    case BroadcastResult::sent:
        return localized("sent");
    case BroadcastResult::queued:
        return pickText("待发送", "待發送", "Queued");
    case BroadcastResult::failed:
        return localized("failed");
    case BroadcastResult::unknown:
        return pickText("待核对", "待核對", "Unconfirmed");
    case BroadcastResult::pending:
        return pickText("未发送", "未傳送", "Not sent");
    }
    return {};
}

QString broadcastSummary(const QHash<QString, BroadcastResult>& results)
{
    if (results.isEmpty())
        return pickText("分别发送到每位好友的私聊，不会创建群聊。",
                        "分別發送到每位好友的私聊，不會建立群聊。",
                        "Each friend receives a private message. No group is created.");
    QStringList parts;
    for (const auto result : {BroadcastResult::sent, BroadcastResult::queued, BroadcastResult::failed,
                              BroadcastResult::unknown, BroadcastResult::pending}) {
        // Iterating a QHash yields its values, so this counts recipients per result. Sent, queued
        // and failed appear even at zero, the other two only when they occur: three sent and one
        // pending give 3, 0, 0 and 1 for pending, with no part for unknown.
        const auto count = std::ranges::count(results, result);
        if (count > 0 || result == BroadcastResult::sent || result == BroadcastResult::queued ||
            result == BroadcastResult::failed)
            parts.append(broadcastResultLabel(result) + ' ' + QString::number(count));
    }
    return parts.join(" · ");
}

void BroadcastPageState::start()
{
    connect(&contactListProvider(), &ContactListNotifier::changed, this, &BroadcastPageState::publish);
    // Each row's result is a text of the interface language.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &BroadcastPageState::publish);
    publish();
    // Runs after the first publish, so the contact list is on show while the saved batch is being
    // read.
    runRestore();
}

QList<ContactItem> BroadcastPageState::contacts() const
{
    QList<ContactItem> list;
    QHash<QString, qsizetype> places;
    for (const auto& contact : contactListProvider().contacts()) {
        const auto key = contact.stableKey().trimmed();
        if (key.isEmpty())
            continue;
        // Of contacts with the same key the later one wins but keeps the earlier one's place: A, B
        // and a second A give the second A, then B. A recipient is thus listed, and sent to, once.
        if (places.contains(key)) {
            list[places.value(key)] = contact;
        } else {
            places.insert(key, list.size());
            list.append(contact);
        }
    }
    return list;
}

QList<ContactItem> BroadcastPageState::chosen() const
{
    QList<ContactItem> list;
    // Walks the whole contact list and not the filtered rows, so a ticked contact hidden by the
    // search is still a recipient. A ticked key whose contact is gone drops out.
    for (const auto& contact : contacts()) {
        if (selected_.contains(contact.stableKey()))
            list.append(contact);
    }
    return list;
}

QString BroadcastPageState::summary() const
{
    return broadcastSummary(results_);
}

bool BroadcastPageState::hasUnknown() const
{
    return std::ranges::count(results_, BroadcastResult::unknown) > 0;
}

void BroadcastPageState::publish()
{
    QList<BroadcastRow> rows;
    for (const auto& contact : contacts()) {
        if (!query_.isEmpty() && !contact.matchesQuery(query_))
            continue;
        const auto key = contact.stableKey();
        const auto result = results_.find(key);
        rows.append({.key = key,
                     .name = contact.name,
                     .avatar = contact.avatar,
                     .line = result != results_.end()     ? broadcastResultLabel(*result)
                             : contact.username.isEmpty() ? QString()
                                                          : '@' + contact.username,
                     .ticked = selected_.contains(key),
                     .locked = batch_ && result != results_.end() && *result == BroadcastResult::sent});
    }
    rows_.assign(rows);
    emit changed();
}

void BroadcastPageState::search(const QString& text)
{
    query_ = text.trimmed();
    publish();
}

void BroadcastPageState::toggle(const QString& key)
{
    // The choice is frozen during a run, and a recipient who got the attachment cannot be ticked
    // again. After a text the row stays free, since the next text is a new message.
    if (sending_ || (batch_ && results_.value(key, BroadcastResult::pending) == BroadcastResult::sent &&
                     results_.contains(key)))
        return;
    // remove() tells whether the key was there, so one call both unticks and finds out that
    // ticking is needed.
    if (!selected_.remove(key))
        selected_.insert(key);
    publish();
}

void BroadcastPageState::stop()
{
    // The loops read this flag between recipients, so the one under way is finished first. The
    // batch is told as well, and errors while preparing it are then not reported.
    stopRequested_ = true;
    if (batch_)
        batch_->stop();
    emit changed();
}

void BroadcastPageState::clearAttachment()
{
    // Drops the batch held here without calling its discard(). Results and rows are left to the
    // callers.
    if (batch_)
        batch_->stop();
    batch_.reset();
}

Task<> BroadcastPageState::runRestore()
{
    const auto account = authServiceProvider().userId();
    if (account.isEmpty())
        co_return;
    restoring_ = true;
    emit changed();
    try {
        auto restored = co_await BroadcastBatch::restore(account);
        // During the wait the user may have picked a file, typed a message, begun to send or
        // changed account. The saved batch is adopted only if none of that happened, so it cannot
        // displace newer work.
        if (restored && !sending_ && !batch_ && message_.isEmpty() &&
            authServiceProvider().userId() == account) {
            batch_ = std::move(restored);
            results_.clear();
            selected_.clear();
            for (const auto& key : batch_->keys()) {
                const auto result = *batch_->result(key);
                results_.insert(key, result);
                // Failed and pending recipients are ticked, ready for another try. Unknown ones
                // are not, because the attachment may have reached them; runCheck deals with
                // those.
                if (result == BroadcastResult::failed || result == BroadcastResult::pending)
                    selected_.insert(key);
            }
        }
    } catch (const std::exception&) {
        AppSnackBar::error(pickText("无法读取上次群发，请核对聊天记录", "無法讀取上次群發，請核對聊天記錄",
                                    "Cannot restore broadcast. Check your chat history."));
    }
    restoring_ = false;
    publish();
}

Task<> BroadcastPageState::runPick(bool video)
{
    const auto account = authServiceProvider().userId();
    if (sending_ || account.isEmpty())
        co_return;
    try {
        const auto files = co_await fileChooserProvider().pickFiles(
            {.extensions = video ? QStringList{"mp4", "mov", "m4v", "webm"}
                                 : QStringList{"jpg", "jpeg", "png", "gif", "webp"}});
        // The chooser can stay open for long, so the conditions from the start are tested again
        // before the current batch is replaced.
        if (files.isEmpty() || sending_ || authServiceProvider().userId() != account)
            co_return;
        clearAttachment();
        batch_ = std::make_unique<BroadcastBatch>(BroadcastAttachment{.path = files.first(), .video = video},
                                                  account);
        // These results belonged to the previous attachment or text. The ticks stay.
        results_.clear();
    } catch (const std::exception&) {
        AppSnackBar::error(pickText("无法选择文件", "無法選擇檔案", "Could not select file"));
    }
    publish();
}

Task<> BroadcastPageState::runSend()
{
    const auto text = message_.trimmed();
    // Taken before the prompt, so the names the user confirms are the ones sent to, even if the
    // contact list changes meanwhile.
    const auto recipients = chosen();
    const bool media = batch_ != nullptr;
    if (sending_ || recipients.isEmpty() || (!media && text.isEmpty()))
        co_return;
    const auto account = authServiceProvider().userId();
    QStringList names;
    for (const auto& contact : recipients)
        names.append(contact.name);
    const auto count = QString::number(recipients.size());
    const auto confirmed = co_await confirm(
        {.title = pickText("分别发送给 " + count + " 位好友？", "分別發送給 " + count + " 位好友？",
                           "Send separately to " + count + " friends?"),
         .message = (media ? batch_->attachment().name() + '\n' : QString()) + names.join("、"),
         .confirmLabel = pickText("确认发送", "確認發送", "Confirm")});
    // Another run may have begun while the prompt was open. From here to the setting of sending_
    // there is no wait, so two runs cannot both get through.
    if (!confirmed || sending_)
        co_return;
    sending_ = true;
    stopRequested_ = false;
    progress_.reset();
    // A text starts with clean results, while a batch keeps those of its earlier runs.
    if (!media)
        results_.clear();
    publish();

    auto* batch = batch_.get();
    if (media) {
        try {
            batch->resume();
            for (const auto& contact : recipients) {
                // Only recipients new to the batch become pending. One who is unknown from an
                // earlier run stays so, which the loop below depends on.
                if (!batch->result(contact.stableKey()))
                    batch->setResult(contact.stableKey(), BroadcastResult::pending);
            }
            // Saves the recipient list before the attachment is prepared, so an interruption
            // during that step does not lose it.
            co_await batch->checkpoint();
            for (const auto& key : batch->keys())
                results_.insert(key, *batch->result(key));
            publish();
            co_await batch->prepare([this](double fraction) {
                progress_ = fraction;
                emit changed();
            });
            co_await batch->checkpoint();
            progress_.reset();
        } catch (const BroadcastSizeError& error) {
            // Nothing has been sent at this point. The batch and the ticks remain, so the user can
            // try again.
            sending_ = false;
            if (!stopRequested_)
                AppSnackBar::error(pickText(QString("文件为空或超过 %1 MB").arg(error.limitMib),
                                            QString("檔案為空或超過 %1 MB").arg(error.limitMib),
                                            QString("Empty file or exceeds %1 MB").arg(error.limitMib)));
            publish();
            co_return;
        } catch (const std::exception&) {
            sending_ = false;
            if (!stopRequested_)
                AppSnackBar::error(pickText("上传失败，请检查文件和网络后重试",
                                            "上傳失敗，請檢查檔案和網路後重試",
                                            "Upload failed. Check file and network."));
            publish();
            co_return;
        }
    }

    for (const auto& contact : recipients) {
        if (stopRequested_)
            break;
        const auto key = contact.stableKey();
        // The result for a contact who has left the list since the prompt. An unknown result is
        // kept, because calling it failed would invite a second sending.
        auto result = media && batch->result(key) == BroadcastResult::unknown ? BroadcastResult::unknown
                                                                              : BroadcastResult::failed;
        if (contactListProvider().find(key)) {
            try {
                result = media ? co_await batch->send(contact) : co_await sendText(contact, text);
            } catch (const std::exception&) {
                const auto held = media ? batch->result(key) : std::nullopt;
                // After an exception the batch may hold a more exact result than plain failure. A
                // held unknown stays unknown, while pending or nothing becomes failed.
                result = held && *held != BroadcastResult::pending ? *held : BroadcastResult::failed;
            }
        }
        if (media) {
            batch->setResult(key, result);
            try {
                // Saved after each recipient, so a restored batch knows who has been dealt with.
                co_await batch->checkpoint();
            } catch (const std::exception&) {
                // Going on without saved progress could send twice after a restore, so the loop
                // ends here. This recipient's result is still shown.
                stopRequested_ = true;
                AppSnackBar::error(pickText("任务保存失败，已暂停", "任務儲存失敗，已暫停",
                                            "Could not save progress. Paused."));
            }
        }
        results_.insert(key, result);
        // Failed recipients stay ticked for a retry. Queued and unknown ones are unticked, as
        // sending again could deliver a duplicate.
        if (result != BroadcastResult::failed)
            selected_.remove(key);
        publish();
    }

    // Looks at all keys of the batch, including those of earlier runs. A single queued, failed or
    // unknown recipient keeps the batch.
    if (media && std::ranges::all_of(batch->keys(), [&](const QString& key) {
            return batch->result(key) == BroadcastResult::sent;
        })) {
        try {
            co_await batch->discard();
        } catch (const std::exception&) {
        }
        clearAttachment();
    }
    sending_ = false;
    // The text is kept while someone is still ticked, after a failure or a stop, so it can be sent
    // again without retyping.
    if (!media && selected_.isEmpty())
        message_.clear();
    publish();
}

Task<> BroadcastPageState::runCheck()
{
    if (sending_ || !batch_)
        co_return;
    // Kept for comparison: after a wait batch_ may hold another batch or none, and this pointer
    // may be used only while the two are equal.
    auto* batch = batch_.get();
    sending_ = true;
    stopRequested_ = false;
    publish();
    try {
        for (const auto& key : batch->keys()) {
            if (stopRequested_ || batch_.get() != batch ||
                authServiceProvider().userId() != batch->accountUuid())
                break;
            // Settled results are left alone; the check concerns recipients for whom it is unclear
            // whether the attachment arrived.
            if (batch->result(key) != BroadcastResult::unknown)
                continue;
            co_await batch->check(key);
            if (batch_.get() != batch)
                co_return;
            results_.insert(key, *batch->result(key));
            // Unticked whatever the check found, so sending again takes a deliberate tick.
            selected_.remove(key);
            publish();
        }
        if (batch_.get() == batch && batch->holds(BroadcastResult::unknown))
            AppSnackBar::info(
                pickText("仍有未确认记录，未重新发送，请核对私聊", "仍有未確認記錄，未重新傳送，請核對私聊",
                         "Some results are still unknown. Nothing was resent. Check your chats."));
    } catch (const std::exception&) {
        if (batch_.get() == batch)
            AppSnackBar::error(
                pickText("核对失败，请重试", "核對失敗，請重試", "Could not check. Try again."));
    }
    if (batch_.get() == batch)
        sending_ = false;
    publish();
}

Task<> BroadcastPageState::runDiscard()
{
    if (sending_ || !batch_)
        co_return;
    sending_ = true;
    publish();
    try {
        // The saved batch goes first. If that throws, batch_ and the results are still here and
        // the user can discard again.
        co_await batch_->discard();
        clearAttachment();
        results_.clear();
    } catch (const std::exception&) {
        AppSnackBar::error(pickText("清除任务失败", "清除任務失敗", "Could not dismiss batch"));
    }
    sending_ = false;
    publish();
}

} // namespace jorvex
