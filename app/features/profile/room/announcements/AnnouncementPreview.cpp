/*
 * Fetches one announcement per group and shares its text among all readers through a family of
 * entries keyed by chat id. Invalidation reaches only an entry that already exists.
 */
#include "features/profile/room/announcements/AnnouncementPreview.h"

#include "core/services/api/ChatService.h"

namespace jorvex {
namespace {

Task<QString> latestAnnouncement(QString chatId)
{
    // A page size of 1 suffices, as only the first item in the server's order is used.
    const auto response = co_await chatServiceProvider().getAnnouncements(chatId, 1);
    if (!response.isSuccess() || !response.data || response.data->list.isEmpty())
        co_return QString();
    co_return response.data->list.first().content.trimmed();
}

std::unique_ptr<AnnouncementPreviewEntry> previewEntry(const QString& chatId)
{
    // The id is captured by value because the loader can run after the reference passed in has
    // ended.
    return std::make_unique<AnnouncementPreviewEntry>([chatId] { return latestAnnouncement(chatId); });
}

} // namespace

const Family<AnnouncementPreviewEntry> announcementPreviewProvider{0s, previewEntry};

void invalidateAnnouncementPreview(const QString& chatId)
{
    if (auto* entry = announcementPreviewProvider.find(chatId))
        entry->invalidate();
}

} // namespace jorvex
