/*
 * Carries out shell commands on the selection that the caller passes in, and answers whether a
 * destination is shown and how wide its list pane is. Commands that open a panel switch the
 * destination first and set the panel second, so the panel is set with its destination already
 * chosen.
 */
#include "features/home/shell/ShellCommands.h"

#include "domain/chat/summaries/InboxArrangement.h"

#include <algorithm>

namespace jorvex {

void handleNewChat(DesktopSelection& selection)
{
    selection.switchDestination(DesktopDestination::contacts);
    selection.setPanel({DesktopPanelType::searchUsers, "search_users"});
}

void handleSearch(DesktopSelection& selection)
{
    selection.switchDestination(DesktopDestination::messages);
    selection.setPanel({DesktopPanelType::search, "search"});
}

void openSettingsPanel(DesktopSelection& selection, DesktopPanelType type, const QString& id)
{
    selection.switchDestination(DesktopDestination::me);
    selection.setPanel({type, id});
}

void stepChat(DesktopSelection& selection, int delta)
{
    if (chatEditModeProvider().isOn())
        return;
    // The bulletins open as a page over the shell, so the steps pass them by.
    auto layout = InboxArrangement().layout();
    layout.includeBulletin = false;
    const auto rows = inboxRows(chatListProvider().allChats(), layout);
    if (rows.isEmpty())
        return;

    // The file assistant is open as a panel and not as a chat, so its row can't be found by the
    // conversation id.
    const bool showsAssistant = selection.panel().panelType == DesktopPanelType::fileAssistant;
    const auto open = std::ranges::find_if(rows, [&](const InboxRow& row) {
        return showsAssistant ? row.is(InboxUtilityRow::fileAssistant)
                              : row.key() == selection.chat().conversationId;
    });
    // With no open row, a step down counts from -1 and a step up from 0. In five rows, +1 gives
    // (-1 + 1 + 5) % 5 = 0, the first row, and -1 gives (0 - 1 + 5) % 5 = 4, the last.
    const qsizetype current = open != rows.end() ? open - rows.begin() : delta < 0 ? 0 : -1;
    const auto& next = rows.at((current + delta + rows.size()) % rows.size());

    selection.switchDestination(DesktopDestination::messages);
    // A row without a chat is taken for the file assistant, which relies on the bulletins being
    // left out above.
    if (next.chat)
        selection.openChat(selectedChatInfo(*next.chat));
    else
        selection.selectFileAssistant();
}

bool isDestinationShown(DesktopDestination destination, const SystemSettings& settings)
{
    switch (destination) {
    case DesktopDestination::portal:
        return settings.hasCustomPortal();
    case DesktopDestination::discover:
        return settings.showDiscover;
    case DesktopDestination::moments:
        return settings.showMomentTab;
    default:
        return true;
    }
}

qreal listPaneWidth(DesktopDestination destination, qreal available)
{
    constexpr qreal narrow = 204;
    // The timeline lays out two columns of tiles from this width on.
    constexpr qreal twoColumns = 420;
    // A post's panel beside it, behind the divider, is as wide as a side panel is anywhere in the shell.
    constexpr qreal panel = 361;
    // Two columns need 420 + 1 + 361 = 782: at 782 the pane is 420 wide, at 781 it is 204.
    const qreal width = destination == DesktopDestination::moments && available - twoColumns - 1 >= panel
                            ? twoColumns
                            : narrow;
    // One unit stays free for the divider: 100 available gives 99, and 0 gives 0 instead of -1.
    return std::max<qreal>(0, std::min(width, available - 1));
}

} // namespace jorvex
