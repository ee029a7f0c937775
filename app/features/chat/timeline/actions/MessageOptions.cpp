/*
 * Decides which actions a message's menu offers and turns each into a menu row. One table pairs
 * every action with its condition, and the conditions read nothing but the message and the
 * circumstances passed in, the time included, so the same input gives the same menu. The copy
 * rules are shared: what decides whether copying is offered also chooses its label and the text it
 * takes.
 */
#include "features/chat/timeline/actions/MessageOptions.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLocalizations.h"
#include "features/chat/attachments/VoiceText.h"
#include "features/chat/bubbles/BubbleRules.h"
#include "features/chat/emoji/MessageEmoji.h"

namespace jorvex {
namespace {

// Inclusive: a text exactly 48 hours old can still be edited.
constexpr auto editWindow = 48h;

bool isOneOf(const MessageItem& message, std::initializer_list<MessageItemType> kinds)
{
    return std::ranges::find(kinds, message.type) != kinds.end();
}

// The refusals come first, so even a selection inside a burning message cannot be copied.
bool canCopy(const MessageItem& message, const QString& selectedText)
{
    using enum MsgType;
    if (message.isDeleted || message.burnAfterRead || message.burnLocked || message.burnAfterSeconds > 0 ||
        isOneOf(message, {redPacket, transfer, system}))
        return false;
    // The selection is already tested here, so copiedText gets an empty one and answers for the
    // whole message. Content of blanks only trims to nothing and offers no copy.
    return copiesImage(message) || !selectedText.isEmpty() || !copiedText(message, {}).trimmed().isEmpty();
}

// A private chat needs no record. Elsewhere a null record refuses, and any one of the three grants
// is enough; the role test relies on ChatRole being ordered by rank.
bool canPin(const ActionCircumstances& here)
{
    const auto* chat = here.chat;
    return here.type == ChatType::privateChat ||
           (chat && (chat->myRole >= ChatRole::admin || chat->mayPinMessage || chat->canPinMessages));
}

bool canRecall(const MessageItem& message, const ActionCircumstances& here)
{
    if (message.isDeleted || message.type == MessageItemType::system || message.isUnsent())
        return false;
    const Duration age(message.createdAt.msecsTo(here.now));
    const bool moderates = here.type == ChatType::group && here.chat && here.chat->myRole >= ChatRole::admin;
    // A group's admins may recall anyone's message at any age. Others recall their own while the
    // window is open: with two minutes, an age of 119999 ms passes and 120000 ms does not. A
    // message dated after now has a negative age and is refused.
    return moderates || (message.isOutgoing && age >= 0ms && age < here.recallWindow);
}

} // namespace

QList<MessageAction> messageActions(const MessageItem& message, const ActionCircumstances& circumstances)
{
    using enum MessageAction;
    using Kind = MessageItemType;
    const bool lasts = !message.burnAfterRead;
    const bool isFile = message.type == Kind::file && !message.burnLocked;
    // The order here is the order in the menu, since the loop below appends as it goes. The two
    // unconditional entries keep the list from ever being empty.
    const std::pair<MessageAction, bool> conditions[] = {
        {resend, message.isOutgoing && message.status == MessageStatus::failed},
        {copy, canCopy(message, circumstances.selectedText)},
        {pin, lasts && canPin(circumstances)},
        {transcribe, canTranscribeVoice(message)},
        {forward, lasts},
        {favorite, lasts && message.isConfirmed()},
        {selectMultiple, true},
        {reply, lasts},
        {saveAs, !message.burnLocked &&
                     isOneOf(message, {Kind::image, Kind::gif, Kind::video, Kind::file, Kind::voice})},
        {addEmoji, canAddMessageEmoji(message)},
        {showInFolder, isFile},
        {openFile, isFile},
        {edit, canEditChatMessage(message, circumstances.now)},
        {revoke, canRecall(message, circumstances)},
        {remove, true},
    };
    QList<MessageAction> actions;
    for (const auto& [action, applies] : conditions) {
        if (applies)
            actions.append(action);
    }
    return actions;
}

MobileAction menuEntry(MessageAction action, const MessageItem& message)
{
    using enum MessageAction;
    // The key is the enumerator's position, so resend gives "0" and remove "14"; inserting an
    // action shifts the keys after it.
    const auto entry = [&](const char* icon, const QString& label) {
        return MobileAction{.key = QString::number(int(action)),
                            .label = label,
                            .icon = icon,
                            .destructive = action == remove,
                            .separated = action == remove};
    };
    switch (action) {
    case resend:
        return entry("refresh", localized("resend"));
    case copy:
        // Asks the same question as canCopy, so the label agrees with what made the entry appear.
        return entry("content_copy", copiesImage(message) ? localized("copy_image") : localized("copy"));
    case pin:
        return entry("push_pin", localized("pin"));
    case transcribe:
        return entry("subject", localized("transcribe"));
    case forward:
        return entry("forward", localized("forward"));
    case favorite:
        return entry("bookmark_border", localized("favorite"));
    case selectMultiple:
        return entry("check_circle_outline", pickText("多选", "多選", "Select multiple"));
    case reply:
        return entry("reply", pickText("引用", "引用", "Reply"));
    case saveAs:
        return entry("save_alt", localized("save_as"));
    case addEmoji:
        return entry("add_reaction", localized("add_to_emoji"));
    case showInFolder:
        return entry("folder_open", pickText("打开文件夹", "打開資料夾", "Open folder"));
    case openFile:
        return entry("open_in_new", localized("open_with_default_app"));
    case edit:
        return entry("edit", localized("edit"));
    case revoke:
        return entry("undo", localized("revoke"));
    case remove:
        return entry("delete_outline", localized("delete"));
    }
    // Reached only by a value outside the enumeration, as each action returns above.
    return {};
}

bool canEditChatMessage(const MessageItem& message, const QDateTime& now)
{
    return message.isOutgoing && message.type == MessageItemType::text &&
           Duration(message.createdAt.msecsTo(now)) <= editWindow;
}

bool copiesImage(const MessageItem& message)
{
    // A picture that is unsent or has no address does not count, and copying then falls back to
    // its text.
    return isOneOf(message, {MessageItemType::image, MessageItemType::gif}) && !message.isUnsent() &&
           !message.mediaUrl.isEmpty();
}

// A selection wins over everything. Without one, a file named "a.pdf" gives "a.pdf", and a file
// without a name gives its content.
QString copiedText(const MessageItem& message, const QString& selectedText)
{
    if (!selectedText.isEmpty())
        return selectedText;
    if (message.type == MessageItemType::location)
        return BubbleRules::placeTitle(message, {});
    return message.type == MessageItemType::file && !message.fileName.isEmpty() ? message.fileName
                                                                                : message.content;
}

} // namespace jorvex
