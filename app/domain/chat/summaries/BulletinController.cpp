/*
 * Holds the user's bulletins as one list that grows at both ends, and signals only when the merged
 * value differs. Refreshes, socket events and a successful read go through loadFirstPage(), where
 * a ticket lets only the latest request publish. older() extends the tail and checks instead that
 * the tail is still the one it asked about. Both end in publish(), which replaces inbox_.
 */
#include "domain/chat/summaries/BulletinController.h"

namespace jorvex {
namespace {

constexpr auto bulletinsRoute = "user-settings/bulletins";

std::unique_ptr<BulletinController> makeController()
{
    auto controller = std::make_unique<BulletinController>(apiClientProvider());
    if (!appContainer().accountId().isEmpty())
        controller->follow(webSocketServiceProvider(), appLifecycleProvider());
    return controller;
}

BulletinInbox keepingOlderPages(const BulletinInbox& page, const BulletinInbox& held)
{
    if (page.list.isEmpty() || !page.more)
        return page;
    // With page 9, 8, 7 and held 8, 7, 6, 5, the 7 is found at index 1, so 6 and 5 are kept. If
    // the id is not held, the result is the list's size and the page stands alone, because
    // bulletins may be missing between the two.
    const auto overlap = std::ranges::find(held.list, page.list.last().id, &Bulletin::id) - held.list.begin();
    return overlap + 1 < held.list.size() ? page.withHistory(held.list.mid(overlap + 1), held.more) : page;
}

} // namespace

const Provider<BulletinController> bulletinProvider{Lifetime::account, makeController};

void BulletinController::follow(WebSocketService& socket, AppLifecycle& lifecycle)
{
    // A bulletin just published may be missing from a load that is still in flight.
    for (const auto* event : {"system_announcement", "bulletins_changed"})
        socket.registerHandler(event, this, [this](const Json&) { loadFirstPage({.afterChange = true}); });
    triggers_.follow(socket, lifecycle, {}, refresh());
}

Task<bool> BulletinController::refresh()
{
    return loadFirstPage({.fresh = true});
}

Task<bool> BulletinController::loadFirstPage(RequestOptions options)
{
    // Taken before the wait, so an answer overtaken by a later load is dropped and reported as
    // false.
    const auto ticket = firstPages_.next();
    const auto page = co_await api_.get(bulletinsRoute, &BulletinInbox::fromJson, options);
    if (!firstPages_.isCurrent(ticket) || !page.isSuccess() || !page.data)
        co_return false;
    publish(keepingOlderPages(*page.data, inbox_));
    co_return true;
}

Task<bool> BulletinController::older()
{
    if (!inbox_.more || inbox_.list.isEmpty())
        co_return true;
    const auto oldest = inbox_.list.last().id;
    const auto page = co_await api_.get(ApiPath(bulletinsRoute).with("before", oldest),
                                        &BulletinInbox::fromJson, {.fresh = true});
    // A first page that came meanwhile may have changed the tail, and this page would no longer
    // join on.
    if (inbox_.list.isEmpty() || inbox_.list.last().id != oldest)
        co_return true;
    if (!page.isSuccess() || !page.data)
        co_return false;
    publish(inbox_.withHistory(page.data->list, page.data->more));
    co_return true;
}

Task<bool> BulletinController::read(qint64 id)
{
    const auto response =
        co_await api_.post(ApiPath(bulletinsRoute) / "read", QJsonObject{{"id", id}}, {.repeatable = true});
    if (response.isSuccess())
        co_await refresh();
    co_return response.isSuccess();
}

void BulletinController::publish(const BulletinInbox& inbox)
{
    // The inbox is replaced before the signal, so listeners already read the new one.
    if (std::exchange(inbox_, inbox) != inbox)
        emit changed();
}

} // namespace jorvex
