/*
 * Measures the app's storage, formats it for the page and clears the account's media cache.
 * measure() runs at the start and again after each clearing, and replaces the figures in one step
 * when both of its waits are over. Both clearing rows and the manage sheet end in confirmClear(),
 * which asks first and reports at the end.
 */
#include "features/settings/preferences/DataStoragePageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Directories.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

QVariantMap DataStoragePageState::texts() const
{
    // Before the first measurement the kinds read as an empty StorageUsage, while the two cache
    // entries say that they are being calculated.
    const auto usage = usage_.value_or(StorageUsage());
    const auto calculatingText = localized("calculating");
    return {
        {"used", storageSizeText(usage.used())},
        {"images", storageSizeText(usage.images)},
        {"videos", storageSizeText(usage.videos)},
        {"other", storageSizeText(usage.other)},
        {"cache", usage_ ? storageSizeText(usage.cache) : calculatingText},
        {"mediaCache",
         usage_ ? storageSizeText(usage.cache) + " / " + storageSizeText(MediaDiskCache::defaultByteLimit)
                : calculatingText},
    };
}

QVariantList DataStoragePageState::shares() const
{
    const auto usage = usage_.value_or(StorageUsage());
    // What is stored takes a fifth of the bar whenever there is anything.
    const auto track = usage.used() > 0 ? 4 * usage.used() : 1;
    // With 100 bytes used the track weighs 400, so the used part is 100 of 500. With nothing used
    // the track weighs 1, which keeps the weights from all being zero.
    return {double(usage.images), double(usage.videos), double(usage.other), double(usage.cache),
            double(track)};
}

Task<> DataStoragePageState::measure()
{
    // Fetched here and copied into the task, so the worker thread uses nothing of the page.
    const auto folder = appDataDirectory();
    auto usage = co_await inBackground([folder] { return measureFolder(folder); });
    // The cache figure is the signed-in account's own and replaces whatever the folder measurement
    // put there.
    usage.cache = co_await cache_.accountSize();
    // Older figures stay on view until this point, so calculating() is true only before the first
    // result.
    usage_ = usage;
    emit changed();
}

Task<> DataStoragePageState::confirmClear(bool asMedia)
{
    // The flag is tested first, so no prompt opens while a clearing runs.
    if (clearing_ ||
        !co_await confirmSetting(
            {.title = asMedia ? pickText("清除媒体缓存", "清除媒體快取", "Clear media cache")
                              : localized("clear_cache"),
             .message = pickText("将删除已缓存的聊天图片和视频，再次查看时会重新下载，不影响聊天记录。",
                                 "將刪除已快取的聊天圖片和影片，再次查看時會重新下載，不影響聊天記錄。",
                                 "Cached chat images and videos will be removed. Viewing them "
                                 "again will download them again. Chat history is not affected."),
             .confirmLabel = localized("clear"),
             .destructive = true}))
        co_return;
    clearing_ = true;
    emit changed();
    co_await cache_.clearAccount();
    // Measured again before the flag falls, so the page stays in its clearing state until the new
    // sizes are in.
    co_await measure();
    clearing_ = false;
    emit changed();
    AppSnackBar::plain(asMedia ? pickText("媒体缓存已清除", "媒體快取已清除", "Media cache cleared")
                               : localized("cache_cleared"));
}

Task<> DataStoragePageState::showManageSheet()
{
    const auto choice = co_await router().show(
        sheetPage("Jorvex.Preferences/ManageStorageSheet", {{"storage", QVariant::fromValue(this)}}));
    // Any other result of the sheet, such as an empty one, does nothing.
    if (choice.toString() == "clear")
        co_await confirmClear(false);
}

} // namespace jorvex
