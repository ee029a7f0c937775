#include "features/chat/conversation/header/ConversationHeader.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Counts.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

QString counted(int count, const char* key)
{
    return QString::number(count) + ' ' + localized(key);
}

} // namespace

ConversationSubtitle conversationSubtitle(const ChatStanding& standing, const std::optional<QString>& typist,
                                          bool mayShowOnline)
{
    const auto& chat = standing.record;
    const bool isPrivate = standing.type == ChatType::privateChat;
    if (typist && !(chat && chat->isSelf)) {
        const auto name = publicDisplayName(*typist, localized("user"));
        return {.text = isPrivate ? localized("typing") : name + ' ' + localized("typing"), .isTyping = true};
    }
    if (isPrivate)
        return {};
    if (!chat)
        return {standing.isLoading ? localized("loading") : QString()};
    if (standing.type == ChatType::channel)
        return {counted(chat->memberCount, "subscribers")};

    const auto members = counted(chat->memberCount, "members");
    if (mayShowOnline && chat->showsOnlineCount() && chat->onlineCount > 0)
        return {members + ", ", counted(chat->onlineCount, "online")};
    return {members};
}

ConversationHeader::ConversationHeader(const ConversationContext& context, const ChatListNotifier& inbox,
                                       const SystemSettingsNotifier& settings)
    : context_(context), inbox_(inbox), settings_(settings)
{
    connect(&context, &ConversationContext::detailsChanged, this, &ConversationHeader::update);
    connect(&settings, &SystemSettingsNotifier::changed, this, &ConversationHeader::update);
    connect(&inbox.typing(), &TypingTracker::changed, this, [this](const QString& chatId) {
        if (chatId == context_.chatId())
            update();
    });
    connect(&inbox, &ChatListNotifier::chatsChanged, this, &ConversationHeader::otherUnreadChanged);
    update();
}

QString ConversationHeader::nicknameColor() const
{
    return decoration(&ContactItem::nicknameColor, &Chat::nicknameColor, &ChatItem::nicknameColor);
}

QString ConversationHeader::premiumType() const
{
    return decoration(&ContactItem::premiumType, &Chat::premiumType, &ChatItem::premiumType);
}

QString ConversationHeader::emojiStatus() const
{
    return decoration(&ContactItem::emojiAvatar, &Chat::emojiAvatar, &ChatItem::emojiAvatar);
}

int ConversationHeader::otherUnread() const
{
    int total = 0;
    for (const auto& chat : inbox_.allChats()) {
        if (chat->id != context_.chatId())
            total = addUnread(total, chat->unreadCount);
    }
    return total;
}

QString ConversationHeader::decoration(QString ContactItem::* ofContact, QString Chat::* ofChat,
                                       QString ChatItem::* ofRow) const
{
    const auto of = [](const auto& source, auto field) { return source ? (*source).*field : QString(); };
    return firstNonBlank(
        {of(context_.contact(), ofContact), of(context_.chat(), ofChat), of(context_.row(), ofRow)});
}

void ConversationHeader::update()
{
    subtitle_ = conversationSubtitle(context_.standing(), inbox_.typing().latestName(context_.chatId()),
                                     !context_.isEmbedded() && settings_.value().groupOnlineCountEnabled);
    emit changed();
}

} // namespace jorvex
