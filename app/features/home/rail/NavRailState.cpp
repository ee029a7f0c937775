/*
 * Computes the navigation rail's values from the services whenever they are read, and stores none
 * of them. start() forwards the change signals of the selection, account, settings, socket, unread
 * count and friend requests to the one changed signal, upon which views read the properties again.
 * choose() goes the other way and writes the selection.
 */
#include "features/home/rail/NavRailState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/Text.h"
#include "features/home/shell/ShellCommands.h"

namespace jorvex {
namespace {

constexpr qint64 slowLatencyMs = 100;
constexpr qint64 poorLatencyMs = 300;

// The two enums are cast into each other by number, so both must keep the same order.
static_assert(int(NavRailState::Me) == int(DesktopDestination::me));

} // namespace

void NavRailState::start()
{
    connect(&selection_, &DesktopSelection::changed, this, &PageState::changed);
    connect(&auth_, &AuthService::stateChanged, this, &PageState::changed);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &PageState::changed);
    connect(&socket_, &WebSocketService::stateChanged, this, &PageState::changed);
    connect(&socket_, &WebSocketService::latencyChanged, this, &PageState::changed);
    connect(&unread_, &InboxUnread::changed, this, &PageState::changed);
    connect(&friendRequests_, &FriendRequests::changed, this, &PageState::changed);
}

bool NavRailState::shows(DesktopDestination destination) const
{
    return isDestinationShown(destination, settings_.value());
}

QString NavRailState::userName() const
{
    // Without a user the name is empty; with one, a blank nickname falls back to the username.
    const auto& user = auth_.user();
    return user ? firstNonBlank({user->nickname, user->username}) : QString();
}

QString NavRailState::portalTitle() const
{
    return firstNonBlank({settings_.value().portalTitle(), localized("tab_portal")});
}

QColor NavRailState::connectionColor() const
{
    // A latency of 300 ms or more is red like a lost connection; 100 to 299 ms is orange, and 99
    // ms is green.
    if (!socket_.isConnected() || socket_.latencyMs() >= poorLatencyMs)
        return QColor(0xF44336);
    return QColor(socket_.latencyMs() >= slowLatencyMs ? 0xFF9800 : 0x4CAF50);
}

QString NavRailState::connectionTip() const
{
    if (!socket_.isConnected())
        return pickText("连接已断开", "連線已中斷", "Connection lost");
    return pickText("已连接 · 延迟 %1ms", "已連線 · 延遲 %1ms", "Connected · %1ms latency")
        .arg(socket_.latencyMs());
}

void NavRailState::choose(Destination destination)
{
    selection_.switchDestination(DesktopDestination(destination));
}

} // namespace jorvex
