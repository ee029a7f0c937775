/*
 * Turns addresses, panels and destinations into pages and shows them on the attached navigator. An
 * address first passes the redirect, then the routes in turn, and ends at the not-found page if
 * none fits. A change of account queues a check of the present location against the redirect.
 */
#include "core/router/Router.h"

#include "core/utils/Log.h"

namespace jorvex {
namespace {

// Ends a cycle of redirects, such as two addresses that send to each other, at the address reached
// after five hops.
constexpr int redirectLimit = 5;

Page notFoundPage(bool embedded)
{
    return {.view = "Jorvex.Views/NotFoundPage",
            .arguments = {{"embedded", embedded}},
            .transition = embedded ? Page::Transition::none : Page::Transition::standard};
}

bool bind(const QStringList& pattern, Address& address)
{
    // The same address is tried against one route after another, so what a failed match had bound
    // must go. "/chat/:chatId" against "/chat/7" binds chatId to "7".
    address.parameters.clear();
    if (pattern.size() != address.segments.size())
        return false;
    for (int position = 0; position < pattern.size(); ++position) {
        if (pattern[position].startsWith(':')) {
            if (address.segments[position].isEmpty())
                return false;
            address.parameters.insert(pattern[position].mid(1), address.segments[position]);
        } else if (pattern[position] != address.segments[position])
            return false;
    }
    return true;
}

} // namespace

const Provider<Router> appRouterProvider{Lifetime::process};

Router::Router()
{
    connect(&appContainer(), &Container::accountChanged, this, &Router::refresh);
}

void Router::add(const QString& pattern, PageBuilder build)
{
    // Empty parts are skipped, so "/" becomes a pattern without segments.
    routes_.push_back({pattern.split('/', Qt::SkipEmptyParts), std::move(build)});
}

void Router::add(const QString& pattern, const Page& page)
{
    add(pattern, [page](const Address&) { return page; });
}

void Router::addPanel(DesktopPanelType type, PanelBuilder build)
{
    panels_[type] = std::move(build);
}

void Router::addDestination(DesktopDestination destination, const Page& page)
{
    destinations_[destination] = page;
}

QStringList Router::patterns() const
{
    QStringList patterns;
    for (const auto& route : routes_)
        patterns.append('/' + route.segments.join('/'));
    return patterns;
}

QList<DesktopPanelType> Router::panelTypes() const
{
    // The map sorts by key, so the kinds come in the order of their enumerators' values.
    QList<DesktopPanelType> types;
    for (const auto& [type, build] : panels_)
        types.append(type);
    return types;
}

Page Router::pageFor(const QString& text) const
{
    Address address(text);
    // The first match wins: a fixed "/chat/new" must be added before "/chat/:chatId", which would
    // take it as well.
    for (const auto& route : routes_) {
        if (bind(route.segments, address))
            return route.build(address);
    }
    return notFoundPage(false);
}

Page Router::pageFor(const DesktopProfileInfo& panel) const
{
    if (!panel.isOpen())
        return {};
    const auto found = panels_.find(panel.panelType);
    return found == panels_.end() ? notFoundPage(true) : found->second(panel);
}

Page Router::pageFor(DesktopDestination destination) const
{
    const auto found = destinations_.find(destination);
    return found == destinations_.end() ? notFoundPage(true) : found->second;
}

void Router::attach(Navigator& navigator)
{
    navigator_ = &navigator;
    go("/");
}

QString Router::location() const
{
    return navigator_ ? navigator_->location() : QString();
}

void Router::go(const QString& address)
{
    if (!navigator_)
        return;
    const auto target = redirected(address);
    // The navigator is given the address after redirection, so location() tells where the user
    // ended up.
    navigator_->reset(pageFor(target), target);
}

Task<QVariant> Router::push(const QString& address)
{
    // An address that is redirected is not stacked: go() replaces all pages, and the caller gets
    // an invalid result at once.
    if (navigator_ && redirected(address) == address)
        return navigator_->push(pageFor(address), address);
    go(address);
    return readyTask(QVariant());
}

Task<QVariant> Router::show(const Page& page)
{
    return navigator_ && navigator_->depth() > 0 ? navigator_->push(page) : readyTask(QVariant());
}

std::unique_ptr<QObject> Router::holdFocus()
{
    return navigator_ ? navigator_->holdFocus() : nullptr;
}

void Router::refresh()
{
    // Several requests before the queued call runs lead to one check. The flag is cleared before
    // navigating, so a request made meanwhile queues another.
    if (std::exchange(refreshQueued_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            // No location: the pages went with their account.
            if (const auto current = location(); current.isEmpty())
                go("/home");
            else if (redirected(current) != current)
                go(current);
        },
        Qt::QueuedConnection);
}

QString Router::redirected(QString address) const
{
    for (int hops = 0; redirect_ && hops < redirectLimit; ++hops) {
        // The redirect sees the path alone; an empty answer or the same address ends the search.
        const auto next = redirect_(Address(address).path);
        if (next.isEmpty() || next == address)
            break;
        address = next;
    }
    return address;
}

} // namespace jorvex
