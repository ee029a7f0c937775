/*
 * Keeps the loaded items and merges fetched pages into them. Both kinds of fetch go through
 * load(), which keeps the loading count and the error, and then through apply(), which replaces
 * the list.
 */
#include "features/chat/tools/assistant/AssistantTransfers.h"

namespace jorvex {

AssistantTransfers::AssistantTransfers(ApiClient& api, ApiPath path, CancelToken cancel)
    : api_(api), path_(std::move(path)), cancel_(std::move(cancel))
{
}

std::optional<FileAssistantItem> AssistantTransfers::item(qint64 id) const
{
    const auto found = std::ranges::find(list_.items, id, &FileAssistantItem::id);
    return found == list_.items.end() ? std::nullopt : std::optional(*found);
}

Task<> AssistantTransfers::fetchNewest()
{
    if (const auto page = co_await load(std::nullopt))
        apply(mergeNewestPage(list_, *page));
}

Task<> AssistantTransfers::fetchOlder()
{
    // Any running load, a newest page included, makes this return. For loaded ids 9, 8 and 7, the
    // next page is asked for before 7.
    if (isLoading() || list_.items.isEmpty())
        co_return;
    if (const auto page = co_await load(list_.items.last().id))
        apply(mergeOlderPage(list_, *page));
}

Task<std::optional<FileAssistantPage>> AssistantTransfers::load(std::optional<qint64> before)
{
    // A count and not a flag, because fetch() does not check for an older page under way, and the
    // two loads can overlap.
    ++loading_;
    emit changed();
    auto path = path_;
    if (before)
        path = path.with("before", *before);
    const auto answer =
        co_await api_.get(path, &FileAssistantPage::fromJson, {.cancel = cancel_, .fresh = true});
    --loading_;
    // A successful answer without data counts as a failure too.
    error_ = answer.isSuccess() && answer.data ? QString() : QStringLiteral("同步失败，点击重试");
    emit changed();
    co_return answer.isSuccess() ? answer.data : std::nullopt;
}

void AssistantTransfers::apply(FileAssistantList list)
{
    if (list == list_)
        return;
    list_ = std::move(list);
    emit changed();
}

void AssistantTransfers::forget(qint64 id)
{
    list_.items.removeIf([id](const FileAssistantItem& item) { return item.id == id; });
    // With no item left there is no id to page from, and fetchOlder() would return at once, so no
    // more pages are offered.
    if (list_.items.isEmpty())
        list_.more = false;
    emit changed();
}

} // namespace jorvex
