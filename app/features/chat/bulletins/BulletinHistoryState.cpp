/*
 * Turns the controller's inbox into rows and reports the newest bulletin as read while the page is
 * in front. Each change of the inbox runs list, which replaces the rows and then calls markRead; a
 * change of the page's position calls markRead alone.
 */
#include "features/chat/bulletins/BulletinHistoryState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {
namespace {

BulletinRow rowOf(const Bulletin& bulletin)
{
    return {.id = QString::number(bulletin.id),
            .title = bulletin.title,
            .date = bulletin.createdAt.toString("yyyy-MM-dd HH:mm:ss"),
            .summary = bulletin.summary,
            .content = bulletin.content,
            .link = bulletin.link.toString(QUrl::FullyEncoded),
            .images = bulletin.images};
}

void sayFailed()
{
    AppSnackBar::plain(pickText("操作失败，请重试", "操作失敗，請重試", "Please try again."));
}

} // namespace

void BulletinHistoryState::start()
{
    connect(&bulletins_, &BulletinController::changed, this, &BulletinHistoryState::list);
    connect(&entry(), &PageEntry::positionChanged, this, [this] { markRead(); });
    list();
}

void BulletinHistoryState::list()
{
    QList<BulletinRow> rows;
    std::ranges::transform(bulletins_.inbox().list, std::back_inserter(rows), rowOf);
    rows_.assign(rows);
    emit changed();
    markRead();
}

void BulletinHistoryState::refresh()
{
    // Forgets the last request, so a refresh by the user can ask again for the same bulletin.
    readRequestedId_.reset();
    // The page may be gone when the request ends, hence the guarded pointer.
    awaitPage(bulletins_.refresh()).whenDone([self = QPointer(this)] {
        if (self)
            self->markRead();
    });
}

void BulletinHistoryState::open(const BulletinRow& row)
{
    push({"Jorvex.Bulletins/BulletinDetailPage", {{"bulletin", QVariant::fromValue(row)}}});
}

Task<> BulletinHistoryState::awaitPage(Task<bool> request)
{
    busy_ = true;
    emit changed();
    if (!co_await request)
        sayFailed();
    busy_ = false;
    emit changed();
}

Task<> BulletinHistoryState::markRead()
{
    const auto& inbox = bulletins_.inbox();
    if (inbox.unread <= 0 || inbox.list.isEmpty() || !entry().isCurrent())
        co_return;
    const auto newest = inbox.list.first().id;
    // The id is stored before the wait, so a change that arrives meanwhile does not send the same
    // request again. A repeated id returns here without a request.
    if (std::exchange(readRequestedId_, newest) == newest || co_await bulletins_.read(newest))
        co_return;
    // Lets a later change or a return to the page try again.
    readRequestedId_.reset();
    sayFailed();
}

} // namespace jorvex
