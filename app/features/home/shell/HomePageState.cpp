/*
 * Derives the pages of the home shell's panes from the desktop selection, and changes that
 * selection on hotkeys and tray commands. The pages are not stored: when the selection changes,
 * views read the getters again, and a null page leaves its pane empty. A destination that the
 * system settings hide is left for a visible one.
 */
#include "features/home/shell/HomePageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/desktop/HotkeyService.h"
#include "core/services/desktop/TrayService.h"
#include "features/home/shell/ShellCommands.h"

namespace jorvex {
namespace {

using enum DesktopDestination;

// Prepares a routed page for a pane, where it must neither animate in nor keep a presentation of
// its own.
Page embedded(Page page)
{
    page.arguments.insert("embedded", true);
    page.presentation = Page::Presentation::page;
    page.transition = Page::Transition::none;
    return page;
}

/// A post's panel needs the post or at least its id, by which the page loads it.
bool lacksItsMoment(const DesktopProfileInfo& panel)
{
    return panel.panelType == DesktopPanelType::momentDetail && !panel.moment.isValid() &&
           panel.targetId.isEmpty();
}

} // namespace

void HomePageState::start()
{
    connect(&selection_, &DesktopSelection::changed, this, &PageState::changed);
    connect(&selection_, &DesktopSelection::changed, this, &HomePageState::selectionChanged);
    connect(&selection_, &DesktopSelection::changed, this, &HomePageState::listWidthChanged);
    // Queued, because leaving switches the destination again: done directly, that would start a
    // nested change while other receivers may still be handling the first.
    connect(&selection_, &DesktopSelection::changed, this, &HomePageState::leaveHiddenDestination,
            Qt::QueuedConnection);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &HomePageState::leaveHiddenDestination);
    // Covers a selection and settings that were in place before the connections were made.
    leaveHiddenDestination();
    bindCommands();
}

// Has to run once, as it does from start(): Qt does not deduplicate connections to lambdas, so a
// second call would run a command twice per signal.
void HomePageState::bindCommands()
{
    // A command rests while a page or a dialog covers the shell.
    const auto bind = [this](auto& source, auto signal, std::function<void()> command) {
        connect(&source, signal, this, [this, command] {
            if (entry().isCurrent())
                command();
        });
    };
    auto& hotkeys = hotkeyServiceProvider();
    bind(hotkeys, &HotkeyService::newChat, [this] { handleNewChat(selection_); });
    bind(hotkeys, &HotkeyService::search, [this] { handleSearch(selection_); });
    bind(hotkeys, &HotkeyService::openSettings, [this] { selection_.switchDestination(me); });
    bind(hotkeys, &HotkeyService::nextChat, [this] { stepChat(selection_, +1); });
    bind(hotkeys, &HotkeyService::previousChat, [this] { stepChat(selection_, -1); });
    bind(hotkeys, &HotkeyService::closeChat, [this] { selection_.closeCurrent(); });

    auto& tray = trayServiceProvider();
    bind(tray, &TrayService::openNotificationSettings,
         [this] { openSettingsPanel(selection_, DesktopPanelType::settingsNotification, "notifications"); });
    bind(tray, &TrayService::showAbout,
         [this] { openSettingsPanel(selection_, DesktopPanelType::settingsAbout, "about"); });
    tray.offerShellCommands(*this);
}

void HomePageState::leaveHiddenDestination()
{
    // Nothing is decided until the settings are loaded, so values from before that cannot move the
    // user. Messages is shown under any settings, so the fallback is itself visible and the switch
    // does not repeat.
    if (settings_.isLoaded() && !isDestinationShown(selection_.destination(), settings_.value()))
        selection_.switchDestination(settings_.value().showDiscover ? discover : messages);
}

Page HomePageState::inboxPage() const
{
    return embedded(router().pageFor(messages));
}

Page HomePageState::listPage() const
{
    const auto destination = selection_.destination();
    // Messages has its list in inboxPage() and the portal fills wholePage(), so neither gets a
    // list page here.
    return destination == messages || destination == portal ? Page()
                                                            : embedded(router().pageFor(destination));
}

Page HomePageState::conversationPage() const
{
    const auto& chat = selection_.chat();
    if (chat.conversationId.isEmpty() || !isChatDestination())
        return {};
    auto page = embedded(router().pageFor(chat.address()));
    // The identity joins chat and account: conversation c7 under account u3 gives chat_c7_u3,
    // which differs from the same conversation under another account.
    page.identity = "chat_" + chat.conversationId + '_' + appContainer().accountId();
    return page;
}

Page HomePageState::panelPage() const
{
    const auto& panel = selection_.panel();
    // An open panel goes before the account overview, even when it lacks its moment and the pane
    // stays empty.
    if (panel.isOpen())
        return lacksItsMoment(panel) ? Page() : embedded(router().pageFor(panel));
    if (selection_.destination() == me)
        return embedded(router().pageFor(DesktopProfileInfo{DesktopPanelType::settingsAccount}));
    return {};
}

Page HomePageState::wholePage() const
{
    return selection_.destination() == portal ? embedded(router().pageFor(portal)) : Page();
}

bool HomePageState::isChatDestination() const
{
    return selection_.destination() == messages || selection_.destination() == contacts;
}

DesktopDestination HomePageState::hintedDestination() const
{
    // A post's panel that can't be loaded gets the conversation hint and icon, whatever the
    // destination.
    return lacksItsMoment(selection_.panel()) ? messages : selection_.destination();
}

QString HomePageState::emptyIcon() const
{
    switch (hintedDestination()) {
    case contacts:
        return "people_outline";
    case discover:
        return "explore";
    case moments:
        return "camera";
    default:
        return "chat_bubble_outline";
    }
}

QString HomePageState::emptyHint() const
{
    switch (hintedDestination()) {
    case contacts:
        return pickText("选择联系人查看资料", "選擇聯絡人查看資料", "Select a contact to view their profile");
    case discover:
        return pickText("从左侧选择要打开的链接", "從左側選擇要開啟的連結", "Choose a link on the left");
    case moments:
        return pickText("选择一条动态查看详情", "選擇一則動態查看詳情", "Select a post to view details");
    default:
        return pickText("选择一个会话开始聊天", "選擇一個對話開始聊天", "Select a conversation");
    }
}

qreal HomePageState::listWidth() const
{
    return listPaneWidth(selection_.destination(), availableWidth_);
}

void HomePageState::setAvailableWidth(qreal width)
{
    // Setting the same width again emits nothing, so bindings on the list width are not evaluated
    // for no change.
    if (width != availableWidth_) {
        availableWidth_ = width;
        emit listWidthChanged();
    }
}

void HomePageState::newChat()
{
    handleNewChat(selection_);
}

} // namespace jorvex
