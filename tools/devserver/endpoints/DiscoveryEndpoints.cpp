/*
 * Serves a list of links that is always replaced as a whole. publishDiscovery stores the new list
 * before it pushes, so a client that reloads on the push gets the new entries. The demo links take
 * the same path.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Discovery.h"

namespace jorvex::devserver {
namespace {

Response entries(Request& request)
{
    QJsonArray rows;
    for (const auto& entry : request.backend.state<Discovery>().entries) {
        rows.append(QJsonObject{{"id", entry.id},
                                {"title", entry.title},
                                {"url", entry.url},
                                {"icon_url", orNull(entry.iconUrl)}});
    }
    return rows;
}

void demoLinks(Backend& backend)
{
    publishDiscovery(backend, {{"news", "Jorvex 新闻", "https://www.jorvex.example/news", {}},
                               {"help", "帮助中心", "https://www.jorvex.example/help", {}},
                               {"status", "Service status", "https://status.jorvex.example/", {}}});
}

} // namespace

void publishDiscovery(Backend& backend, QList<DiscoveryEntry> entries)
{
    backend.state<Discovery>().entries = std::move(entries);
    backend.pushToEveryone("discover_items_updated");
}

void addDiscoveryEndpoints(Routes& routes)
{
    routes.get("/app/discovery", entries);
    routes.demo(demoLinks);
}

} // namespace jorvex::devserver
