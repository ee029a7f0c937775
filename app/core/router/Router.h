#pragma once

#include "core/router/Address.h"
#include "core/router/DesktopSelection.h"
#include "core/router/Navigator.h"
#include "core/state/Container.h"

#include <map>

namespace jorvex {

/// Knows which page stands behind each address, panel kind and destination, and steers the window's
/// navigator. Features open each other's pages through it; what nobody registered is the not-found view.
class Router : public QObject {
    Q_OBJECT

public:
    using PageBuilder = std::function<Page(const Address&)>;
    using PanelBuilder = std::function<Page(const DesktopProfileInfo&)>;
    /// Given a path, the address to go to instead; empty for none.
    using Redirect = std::function<QString(const QString& path)>;

    Router();

    /// A segment ":name" matches any one, such as in "/chat/:chatId".
    void add(const QString& pattern, PageBuilder build);
    void add(const QString& pattern, const Page& page);
    void addPanel(DesktopPanelType type, PanelBuilder build);
    /// The list pane of one of the rail's destinations.
    void addDestination(DesktopDestination destination, const Page& page);
    void setRedirect(Redirect redirect) { redirect_ = std::move(redirect); }

    /// What is registered, in the order of registration: the routes' patterns, and the panels' kinds.
    QStringList patterns() const;
    QList<DesktopPanelType> panelTypes() const;

    Page pageFor(const QString& address) const;
    Page pageFor(const DesktopProfileInfo& panel) const;
    Page pageFor(DesktopDestination destination) const;

    /// Takes over the window's navigator and opens "/".
    void attach(Navigator& navigator);
    /// Null until the root view is mounted.
    Navigator* navigator() const { return navigator_; }
    QString location() const;

    /// Replaces everything that is showing by the page at the address.
    void go(const QString& address);
    /// Shows the page at the address on top, and yields its result.
    Task<QVariant> push(const QString& address);
    /// Shows a page, dialog, sheet or popup over the whole window. Without a window it ends at once.
    Task<QVariant> show(const Page& page);
    /// Keeps the focus that a closed page gives back waiting for a page on its way (Navigator::holdFocus).
    std::unique_ptr<QObject> holdFocus();
    /// Asks the redirect about the present location again, once the current event is done.
    void refresh();

private:
    struct Route {
        QStringList segments;
        PageBuilder build;
    };

    QString redirected(QString address) const;

    std::vector<Route> routes_;
    std::map<DesktopPanelType, PanelBuilder> panels_;
    std::map<DesktopDestination, Page> destinations_;
    Redirect redirect_;
    QPointer<Navigator> navigator_;
    bool refreshQueued_ = false;
};

extern const Provider<Router> appRouterProvider;

} // namespace jorvex
