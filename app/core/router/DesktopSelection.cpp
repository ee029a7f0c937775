/*
 * Holds the destination, conversation and panel as one state. Changes go through assign(),
 * directly or by way of choose(); assign() stores the three together and emits changed only when
 * one of them differs.
 */
#include "core/router/DesktopSelection.h"

#include "core/router/Address.h"

namespace jorvex {

const Provider<DesktopSelection> desktopSelectionProvider{Lifetime::account};

QString SelectedChatInfo::address() const
{
    // Empty fields drop out: id "42" with only the default type gives "/chat/42?type=private".
    return makeAddress(
        {"chat", conversationId},
        {{"name", title}, {"avatar", avatarUrl}, {"type", chatType}, {"messageId", focusMessageId}});
}

void DesktopSelection::setChat(const SelectedChatInfo& chat)
{
    choose(destination_, chat, panel_);
}

void DesktopSelection::setPanel(const DesktopProfileInfo& panel)
{
    assign(destination_, chat_, panel);
}

void DesktopSelection::switchDestination(DesktopDestination destination)
{
    if (destination != destination_)
        assign(destination, {}, {});
}

void DesktopSelection::openChat(const SelectedChatInfo& chat)
{
    choose(DesktopDestination::messages, chat, {});
}

void DesktopSelection::selectFileAssistant()
{
    assign(destination_, {}, {DesktopPanelType::fileAssistant, "file-assistant"});
}

void DesktopSelection::closeCurrent()
{
    // The panel goes first: with both open, one call leaves the conversation and a second closes
    // it.
    assign(destination_, panel_.isOpen() ? chat_ : SelectedChatInfo(), {});
}

void DesktopSelection::forgetChat(const QString& chatId)
{
    const bool wasOpen = chat_.conversationId == chatId;
    // A panel beside the conversation belongs to it.
    const bool panelGoes = wasOpen || panel_.targetId == chatId;
    assign(destination_, wasOpen ? SelectedChatInfo() : chat_, panelGoes ? DesktopProfileInfo() : panel_);
}

void DesktopSelection::choose(DesktopDestination destination, const SelectedChatInfo& chat,
                              const DesktopProfileInfo& panel)
{
    // Compared before assign() overwrites chat_. Choosing the same message twice needs its own
    // signal, as assign() stays silent when nothing differs.
    const bool again = !chat.focusMessageId.isEmpty() && chat == chat_;
    assign(destination, chat, panel);
    if (again)
        emit messageChosenAgain();
}

void DesktopSelection::assign(DesktopDestination destination, SelectedChatInfo chat, DesktopProfileInfo panel)
{
    if (destination == destination_ && chat == chat_ && panel == panel_)
        return;
    // All three are stored before the signal, so a directly connected slot never reads a new
    // conversation beside an old panel.
    destination_ = destination;
    chat_ = std::move(chat);
    panel_ = std::move(panel);
    emit changed();
}

} // namespace jorvex
