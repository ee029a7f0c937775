/*
 * Keeps the saved favourites in memory and turns them into the rows that QML shows. Loading and
 * removing change entries_ first and then call publish, so the rows and the count in the title
 * come from the same list. QML names a favourite by its row key; open, confirmRemove and remove
 * look the entry up by that key and do nothing when it is gone.
 */
#include "features/chat/tools/favorites/FavoriteMessagesPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/BuildInfo.h"
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "shared/viewer/Viewers.h"
#include "shared/views/prompts/Prompts.h"
#include "shared/views/text/Links.h"
#include "shared/views/text/TextTools.h"

namespace jorvex {

FavoriteMessagesPageState::FavoriteMessagesPageState() : favorites_(favoriteMessageServiceProvider()) {}

QString FavoriteMessagesPageState::title() const
{
    return localized("favorites") + " (" + QString::number(entries_.size()) + ')';
}

void FavoriteMessagesPageState::reload()
{
    // The store is read in place, so there is nothing to wait for and no spinner to show.
    entries_ = favorites_.loadFavorites();
    publish();
}

void FavoriteMessagesPageState::publish()
{
    QList<FavoriteRow> rows;
    std::ranges::transform(entries_, std::back_inserter(rows), &FavoriteRow::from);
    rows_.assign(rows);
    rows_.setLoaded();
    emit changed();
}

std::optional<FavoriteMessageEntry> FavoriteMessagesPageState::entry(const QString& key) const
{
    // The key is joined here just as FavoriteRow::from joins it, so the two must change together
    // or no row would find its entry. Chat "c1" with message "m2" answers to "c1_m2".
    const auto found = std::ranges::find_if(entries_, [&](const FavoriteMessageEntry& candidate) {
        return candidate.chatId + '_' + candidate.messageId == key;
    });
    return found == entries_.end() ? std::nullopt : std::optional(*found);
}

void FavoriteMessagesPageState::open(const QString& key)
{
    const auto favorite = entry(key);
    if (!favorite)
        return;
    if (favorite->type() == MsgType::video) {
        const auto source = favorite->mediaUrl.trimmed();
        const auto scheme = QUrl(source).scheme().toLower();
        // The scheme is already in lower case, so "HTTPS" passes too; a path must start with "/".
        // A blank source or another scheme gets the warning.
        if (source.isEmpty() || (scheme != "http" && scheme != "https" && !source.startsWith('/')))
            return AppSnackBar::warning(pickText("视频已不可用", "影片已無法使用", "Video unavailable"));
        return Viewers::showVideo(source, favorite->thumbnail);
    }
    if (favorite->isPhoto()) {
        const auto source = favoritePhotoSource(*favorite);
        if (source.isEmpty())
            return AppSnackBar::warning(pickText("图片已不可用", "圖片已無法使用", "Image unavailable"));
        return Viewers::showPhotos({source});
    }
    if (favorite->canOpenLocation()) {
        // Photos have returned above, so the row takes its location branch and has coordinates.
        // Without the space, "31.200000, 121.500000" goes into the query as
        // "31.200000,121.500000".
        const auto row = FavoriteRow::from(*favorite);
        return Links::openLink(buildInfo::mapOrigin() + "/?q=" + QString(row.coordinates).remove(' '));
    }
    const auto text = favorite->previewText().trimmed();
    if (text.isEmpty())
        return;
    TextTools::copy(text);
    AppSnackBar::success(pickText("已复制收藏内容", "已複製收藏內容", "Favorite content copied"));
}

Task<> FavoriteMessagesPageState::confirmRemove(QString key)
{
    const auto favorite = entry(key);
    if (!favorite)
        co_return;
    auto message = pickText("确定删除这条收藏吗？", "確定刪除這條收藏嗎？", "Delete this favorite?");
    if (const auto preview = favorite->previewText().trimmed(); !preview.isEmpty())
        message += "\n\n" + preview;
    const bool yes = co_await confirm({.title = localized("delete_favorite"),
                                       .message = message,
                                       .confirmLabel = localized("delete"),
                                       .destructive = true,
                                       .cancelLabel = localized("cancel")});
    // The list may have changed while the prompt was open, so remove gets the key and looks the
    // entry up again.
    if (yes)
        remove(key);
}

void FavoriteMessagesPageState::remove(const QString& key)
{
    const auto favorite = entry(key);
    if (!favorite)
        return;
    favorites_.removeFavorite(*favorite);
    const auto removed = favorite->dedupeKey();
    // Entries that share the dedupe key leave together, even where their row keys differ.
    entries_.removeIf([&](const FavoriteMessageEntry& other) { return other.dedupeKey() == removed; });
    publish();
    AppSnackBar::success(pickText("已移出收藏", "已移出收藏", "Removed from favorites"));
}

} // namespace jorvex
