#pragma once

#include "core/router/DesktopSelection.h"
#include "core/services/session/SystemSettingsService.h"
#include "domain/chat/list/ChatEditMode.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/list/InboxRows.h"
#include "domain/chat/summaries/BulletinController.h"
#include "domain/chat/summaries/FileAssistantController.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

/// What the shell selects to open a conversation of the list.
SelectedChatInfo selectedChatInfo(const ChatItem& chat);

/// Gathers from the folders, the summaries, the pins, the settings and the contacts what stands where in the
/// inbox. It does not stir for an arriving message.
class InboxArrangement : public QObject {
    Q_OBJECT

public:
    InboxArrangement();

    InboxLayout layout() const;
    int folderIndex() const;
    /// Whether anything but conversations is listed: only in the "all" folder, and not while editing.
    bool showsUtilities() const;
    /// The server wants the bulletin row above the list.
    bool bulletinStandsFirst() const { return showsUtilities() && bulletins().pinFirst; }
    /// The official support contact, while there is no conversation with them yet.
    std::optional<ContactItem> supportWithoutChat() const;

    const BulletinInbox& bulletins() const { return bulletins_.inbox(); }
    const FileAssistantState& fileAssistant() const { return fileAssistant_->state(); }

signals:
    void changed();

private:
    ChatFolder folder() const { return folders_.folders().value(folderIndex()); }
    std::optional<ContactItem> supportContact() const;
    ChatRef chatWith(const ContactItem& contact) const;

    const ChatListNotifier& chats_ = chatListProvider();
    const FolderNotifier& folders_ = folderProvider();
    const ChatEditMode& editMode_ = chatEditModeProvider();
    const UtilityPins& pins_ = utilityPinsProvider();
    const BulletinController& bulletins_ = bulletinProvider();
    const Lease<FileAssistantController> fileAssistant_ = fileAssistantProvider();
    const SystemSettingsNotifier& settings_ = systemSettingsProvider();
    const ContactListNotifier& contacts_ = contactListProvider();
};

} // namespace jorvex
