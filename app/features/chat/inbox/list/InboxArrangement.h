#pragma once

#include "core/services/session/SystemSettingsService.h"
#include "features/chat/list/ChatEditMode.h"
#include "features/chat/list/ChatListNotifier.h"
#include "features/chat/list/InboxRows.h"
#include "features/chat/summaries/BulletinController.h"
#include "features/chat/summaries/FileAssistantController.h"
#include "features/contacts/book/ContactListNotifier.h"

namespace jorvex {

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
