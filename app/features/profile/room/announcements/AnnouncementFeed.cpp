/*
 * Loads announcements page by page into a list model and turns each into a row ready to show.
 * Refresh, next page and retry all end in load(), which lets one request run at a time and
 * remembers a refresh that came too early. Rows, page number and flags move forward only on a
 * successful answer.
 */
#include "features/profile/room/announcements/AnnouncementFeed.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Text.h"

namespace jorvex {

AnnouncementRow announcementRow(const AnnouncementItem& item)
{
    const auto author = item.authorName.trimmed();
    AnnouncementRow row{.id = QString::number(item.id),
                        .content = item.content,
                        .head = item.content,
                        .author = author.isEmpty() ? localized("admin") : author,
                        .avatar = item.authorAvatar,
                        .time = item.createdAt.toLocalTime().toString("yyyy-MM-dd HH:mm")};
    if (item.content.size() > AnnouncementRow::cardLength)
        row.head = firstGraphemes(item.content, AnnouncementRow::cardLength).trimmed() + "…";
    return row;
}

AnnouncementFeed::AnnouncementFeed(QString chatId, ChatService& chats, QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), chats_(chats)
{
}

Task<> AnnouncementFeed::loadMore()
{
    if (hasMore_ && !pageFailed_ && !fetching_)
        co_await load(false);
}

Task<> AnnouncementFeed::retry()
{
    pageFailed_ = false;
    // With rows present this asks for page_ again. A failure does not advance it, and a failed
    // refresh has left it at 1, so the same page is requested.
    co_await load(rows_.count() == 0);
}

Task<> AnnouncementFeed::load(bool fresh)
{
    if (fetching_) {
        // Several refreshes asked during one request merge into a single one; a next page leaves
        // the flag as it is.
        refreshWanted_ = refreshWanted_ || fresh;
        co_return;
    }
    fetching_ = true;
    if (fresh) {
        page_ = 1;
        hasMore_ = true;
    }
    rows_.setLoading();
    emit changed();
    const int page = fresh ? 1 : page_;
    const auto response = co_await chats_.getAnnouncements(chatId_, pageSize, page);
    fetching_ = false;
    if (response.isSuccess() && response.data) {
        QList<AnnouncementRow> rows;
        // Page 1 replaces all rows, while a later page is added behind copies of those shown: page
        // 3 after 40 rows gives up to 60.
        if (page > 1) {
            for (int index = 0; index < rows_.count(); ++index)
                rows.append(rows_.at(index));
        }
        for (const auto& item : response.data->list)
            rows.append(announcementRow(item));
        rows_.assign(rows);
        // With a total of 45, 40 rows after page 2 leave more to load, and 45 after page 3 do not.
        hasMore_ = rows_.count() < response.data->total;
        page_ = page + 1;
        pageFailed_ = false;
        rows_.setLoaded();
    } else {
        pageFailed_ = true;
        rows_.setFailed(localizeServerMessage(response.message, {"加载失败", "載入失敗", "Load failed"}));
    }
    emit changed();
    // The flag is cleared before the reload starts, so a refresh asked during that reload is noted
    // anew. This also runs after a failed request.
    if (std::exchange(refreshWanted_, false))
        co_await load(true);
}

} // namespace jorvex
