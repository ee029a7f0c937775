/*
 * Holds a lease on the channel's message list and hands its model to the view, which asks back for
 * the wording of each message's day and age. Both wordings take the current time as a parameter,
 * and the page methods supply it from the clock. Copying and the explanatory prompt are coroutines
 * that wait for the user's answer.
 */
#include "features/profile/room/OfficialAnnouncementPageState.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/RelativeTime.h"
#include "core/router/AppSnackBar.h"
#include "domain/chat/messages/sync/HistoryLoader.h"
#include "shared/views/prompts/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

QString announcementDay(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    const auto day = time.date();
    // Calendar dates are compared, not hours: a message from 23:50 is "yesterday" at 00:10.
    if (day == now.date())
        return AppLocalizations(language).get("today");
    // Tested before the year, so on 1 January a message of 31 December is still "yesterday" rather
    // than a full date.
    if (day == now.date().addDays(-1))
        return AppLocalizations(language).get("yesterday");
    if (day.year() == now.date().year())
        return QString("%1/%2").arg(day.month()).arg(day.day());
    if (language == AppLanguage::en)
        return day.toString("yyyy/MM/dd");
    return QString("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

QString announcementAge(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    // At exactly 604800 seconds the fixed date takes over; one second less is still a relative
    // age, counted in days because weeks are off.
    if (time.secsTo(now) >= 7 * 86400)
        return time.toString("MM/dd HH:mm");
    return relativeTime(time, now, {.weeks = false}, language);
}

void OfficialAnnouncementPageState::start()
{
    // Until the lease is taken the view gets a null model, so the signal below makes it read the
    // property again.
    messages_ = messageListProvider(argument("channelId"));
    (*messages_)->history().initialize();
    emit changed();
}

QString OfficialAnnouncementPageState::dayOf(const QDateTime& time, int language) const
{
    return announcementDay(time, Clock::now(), AppLanguage(language));
}

QString OfficialAnnouncementPageState::ageOf(const QDateTime& time, int language) const
{
    return announcementAge(time, Clock::now(), AppLanguage(language));
}

// The text is taken by value because the coroutine outlives the caller's reference while the sheet
// is open.
Task<> OfficialAnnouncementPageState::copyTask(QString text)
{
    // Blank text opens no sheet; otherwise the text is copied untrimmed.
    if (text.trimmed().isEmpty())
        co_return;
    const auto choice = co_await socialChoices(
        {.actions = {{.key = "copy", .label = localized("copy"), .icon = "content_copy"}}});
    // Any answer but "copy" leaves the clipboard untouched.
    if (choice != "copy")
        co_return;
    QGuiApplication::clipboard()->setText(text);
    AppSnackBar::plain(localized("copied"));
}

Task<> OfficialAnnouncementPageState::aboutTask()
{
    co_await showPrompt(
        {.title = localized("about_official_announcements"),
         .message =
             pickText("官方公告用于发布重要通知、版本更新和活动信息，自动显示在聊天列表中，无法删除或退出。",
                      "官方公告用於發布重要通知、版本更新和活動資訊，自動顯示在聊天清單中，無法刪除或退出。",
                      "Official announcements include important notices, updates and events. This channel "
                      "cannot be removed or left."),
         .actions = {{.key = "ok", .label = localized("ok")}}});
}

} // namespace jorvex
