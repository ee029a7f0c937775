/*
 * Loads the discover tab's links from the server and turns them into entries with a title, an icon
 * and a colour. The first use and the server's announcements both lead to refresh(), whose
 * generation counter lets only the latest request set the state. Listeners hear changed() when a
 * load starts and when it ends.
 */
#include "features/discover/DiscoverEntries.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiConfig.h"

namespace jorvex {
namespace {

constexpr std::array accents{0xFF2D6CDF, 0xFF0F9D58, 0xFFE67E22, 0xFF8E44AD, 0xFF0097A7};

// Accepts numbers and booleans where text is expected: 42 reads as "42". Null, lists and objects
// read as empty. Seventeen digits keep different doubles from giving the same text.
QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    return {};
}

} // namespace

const Provider<DiscoverEntries> discoverEntriesProvider{
    Lifetime::account,
    [] { return std::make_unique<DiscoverEntries>(apiClientProvider(), webSocketServiceProvider()); }};

bool DiscoverEntry::opens() const
{
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && address.scheme() == "https" && !address.host().isEmpty() &&
           address.userInfo().isEmpty();
}

DiscoverEntry DiscoverEntry::fromJson(const QJsonObject& json)
{
    DiscoverEntry entry;
    const auto title = textOf(json.value("title")).trimmed();
    entry.id = textOf(json.value("id"));
    // Falls back to the title as sent, before the translated default is applied, so the id does
    // not vary with the language.
    if (entry.id.isEmpty())
        entry.id = title;
    entry.title = title.isEmpty() ? pickText("发现入口", "發現入口", "Discover Entry") : title;
    entry.url = textOf(json.value("url")).trimmed();
    const auto icon = textOf(json.value("icon_url")).trimmed();
    entry.iconUrl = icon.isEmpty() ? icon : ApiConfig::getMediaUrl(icon);
    // The fixed seed gives an id the same colour on every run; a hash of 12 picks accent 2 of the
    // five.
    entry.accent = QColor::fromRgba(accents[qHash(entry.id, 0) % accents.size()]);
    return entry;
}

QList<DiscoverEntry> parseDiscoverEntries(const Json& data)
{
    if (!data.isArray())
        throw JsonError("discovery request failed");
    QList<DiscoverEntry> entries;
    for (const auto& value : data.value().toArray()) {
        // Items that are no objects, or have no address, are skipped without failing the rest.
        if (!value.isObject())
            continue;
        auto entry = DiscoverEntry::fromJson(value.toObject());
        if (!entry.url.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

DiscoverEntries::DiscoverEntries(ApiClient& api, WebSocketService& socket) : api_(api)
{
    socket.registerHandler("discover_items_updated", this, [this](const Json&) {
        qInfo().noquote() << "[Discover] Received discover_items_updated, refreshing";
        refresh();
    });
}

void DiscoverEntries::ensureLoaded()
{
    // After a failure loaded_ is false, so the next call tries again.
    if (!loaded_ && !loading_)
        refresh();
}

Task<> DiscoverEntries::refresh()
{
    // If an announcement starts load 3 while load 2 is waiting, the answer to 2 is ignored and
    // loading_ stays set until 3 ends.
    const auto generation = ++generation_;
    loading_ = true;
    emit changed();
    const auto response = co_await api_.get(ApiPath("app/discovery"), {.fresh = true});
    if (generation != generation_)
        co_return;
    loading_ = false;
    try {
        if (!response.isSuccess())
            throw JsonError("discovery request failed");
        // Parsing finishes before the assignment, and a failed request takes the same path as
        // malformed data: the old links are dropped and failed_ is set.
        entries_ = parseDiscoverEntries(response.data);
        loaded_ = true;
        failed_ = false;
    } catch (const JsonError&) {
        entries_.clear();
        loaded_ = false;
        failed_ = true;
    }
    emit changed();
}

} // namespace jorvex
