/*
 * Works out which rows the inbox shows, and joins the change signals of its sources into one.
 * Nothing is cached: each call reads the current values, and showsUtilities() decides whether more
 * than the folder is filled in. A support contact with a chat appears as the leading chat in
 * layout(); one without comes from supportWithoutChat().
 */
#include "domain/chat/summaries/InboxArrangement.h"

namespace jorvex {

SelectedChatInfo selectedChatInfo(const ChatItem& chat)
{
    return {chat.id, chat.name, chat.avatar, chat.typeName()};
}

InboxArrangement::InboxArrangement()
{
    connect(&folders_, &FolderNotifier::selectionChanged, this, &InboxArrangement::changed);
    connect(&editMode_, &ChatEditMode::changed, this, &InboxArrangement::changed);
    connect(&pins_, &UtilityPins::changed, this, &InboxArrangement::changed);
    connect(&bulletins_, &BulletinController::changed, this, &InboxArrangement::changed);
    connect(fileAssistant_.get(), &FileAssistantController::changed, this, &InboxArrangement::changed);
    connect(&settings_, &SystemSettingsNotifier::changed, this, &InboxArrangement::changed);

    // Contacts and chat rows matter here only for the support contact, so their changes are passed
    // on only while that setting is on.
    const auto followSupport = [this] {
        if (settings_.value().newUserFollowOfficial)
            emit changed();
    };
    connect(&contacts_, &ContactListNotifier::changed, this, followSupport);
    connect(&chats_.rows(), &ChatRows::rearranged, this, followSupport);
}

int InboxArrangement::folderIndex() const
{
    // The outer max handles an empty folder list, where the upper bound is -1 and the result
    // becomes 0. With three folders, a selected index of 5 becomes 2.
    return std::max(0, std::min(folders_.selectedIndex(), int(folders_.folders().size()) - 1));
}

bool InboxArrangement::showsUtilities() const
{
    return !editMode_.isOn() && (folders_.folders().isEmpty() || folder().id == "all");
}

InboxLayout InboxArrangement::layout() const
{
    if (!showsUtilities())
        return {.folder = folder()};

    const auto support = supportContact();
    const auto supportChat = support ? chatWith(*support) : nullptr;
    const auto& latest = fileAssistant().latest;
    // An empty bulletin list gives a default item here, and so its default time. An empty leading
    // id means that no support chat exists.
    return {.folder = folder(),
            .includeFileAssistant = true,
            .fileAssistantLatestAt = latest ? latest->createdAt : QDateTime(),
            .includeBulletin = !bulletinStandsFirst(),
            .bulletinTime = bulletins().list.value(0).createdAt,
            .pinnedUtilityRows = pins_.pinned(),
            .leadingChatId = supportChat ? supportChat->id : QString()};
}

std::optional<ContactItem> InboxArrangement::supportWithoutChat() const
{
    const auto contact = supportContact();
    return contact && !chatWith(*contact) ? contact : std::nullopt;
}

std::optional<ContactItem> InboxArrangement::supportContact() const
{
    const auto& settings = settings_.value();
    if (!settings.newUserFollowOfficial || !showsUtilities())
        return std::nullopt;
    for (const auto& contact : contacts_.contacts()) {
        // An official user does not get their own account as support. The first match in the order
        // of the contacts wins.
        if (settings.officialUsers.contains(contact.uuid) && contact.uuid != appContainer().accountId())
            return contact;
    }
    return std::nullopt;
}

ChatRef InboxArrangement::chatWith(const ContactItem& contact) const
{
    // The stable key is tried first, then the plain id, so a chat found under either counts.
    const auto chat = chats_.latestPrivateChat(contact.stableKey());
    return chat ? chat : chats_.latestPrivateChat(contact.id);
}

} // namespace jorvex
