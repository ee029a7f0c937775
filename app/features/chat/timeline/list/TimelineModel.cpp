#include "features/chat/timeline/list/TimelineModel.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/services/session/AuthService.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "features/chat/bubbles/BubbleRules.h"
#include "features/chat/timeline/list/TimelineRules.h"

namespace jorvex {

TimelineModel::TimelineModel(ConversationContext& context) : context_(context)
{
    setSourceModel(&context.messages().model());
    const auto forgetAvatars = [this] { carriedAvatars_.reset(); };
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetAvatars);
    connect(this, &QAbstractItemModel::rowsRemoved, this, forgetAvatars);
    connect(this, &QAbstractItemModel::rowsMoved, this, forgetAvatars);
    connect(this, &QAbstractItemModel::dataChanged, this, forgetAvatars);
    connect(this, &QAbstractItemModel::layoutChanged, this, forgetAvatars);
    connect(this, &QAbstractItemModel::modelReset, this, forgetAvatars);
    if (context.isGroup()) {
        nicknames_ = groupNicknameVisibility(context.chatId());
        connect(nicknames_.get(), &GroupNicknameVisibility::changed, this, &TimelineModel::restate);
    }
    connect(&contactListProvider(), &ContactListNotifier::changed, this, &TimelineModel::readContacts);
    connect(&context, &ConversationContext::detailsChanged, this, &TimelineModel::restate);
    connect(&authServiceProvider(), &AuthService::stateChanged, this, &TimelineModel::restate);
    connect(&languageProvider(), &LanguageNotifier::changed, this, &TimelineModel::restate);
    readContacts();
}

QHash<int, QByteArray> TimelineModel::roleNames() const
{
    return {{messageRole, "message"}, {placeRole, "place"}, {kindRole, "kind"}};
}

QVariant TimelineModel::data(const QModelIndex& index, int role) const
{
    if (role == messageRole)
        return QVariant::fromValue(named(context_.messages().rows().at(index.row())));
    if (role == kindRole)
        return kindOf(index.row());
    return role == placeRole ? QVariant::fromValue(placeOf(index.row())) : QVariant();
}

QString TimelineModel::kindOf(int row) const
{
    // A row passes to a message that its content suits; the content itself passes too where its view can be
    // handed on, and is made anew otherwise. A row stays on its side, and one that holds a quote or reactions
    // passes to another that has them: turned round or made to create them, most of what it holds would be
    // laid out, coloured and created anew.
    const auto& message = context_.messages().rows().at(row);
    if (noticeText(message, context_.type(), context_.userId()))
        return "notice";
    return bubbleViewOf(message) + (message.isOutgoing ? ":outgoing" : ":incoming") +
           (message.hasReply() ? ":quote" : "") + (message.reactions.isEmpty() ? "" : ":reactions");
}

void TimelineModel::readContacts()
{
    contacts_.clear();
    for (const auto& contact : contactListProvider().contacts()) {
        // In a group the member's own name there gives way only to a remark.
        const auto name =
            context_.isGroup() ? contact.remark : firstNonBlank({contact.name, contact.nickname});
        contacts_.insert(contact.id, {name, contact.avatar});
        contacts_.insert(contact.uuid, {name, contact.avatar});
    }
    contacts_.remove({});
    restate();
}

void TimelineModel::restate()
{
    const auto now = Clock::now();
    midnight_.once(Duration(now.msecsTo(now.date().addDays(1).startOfDay())), [this] { restate(); });
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

MessageItem TimelineModel::named(MessageItem message) const
{
    // A row staged here says only "Me", which would give the user's avatar another letter.
    if (const auto& user = authServiceProvider().state().user; user && message.isOutgoing)
        message.senderName = firstNonBlank({user->nickname, message.senderName});
    const auto fallback = message.isOutgoing ? localized("me") : localized("user");
    message.senderName = publicDisplayName(contacts_.value(message.senderId).name,
                                           publicDisplayName(message.senderName, fallback));
    return message;
}

RowPlace TimelineModel::placeOf(int row) const
{
    const auto& rows = context_.messages().rows();
    const auto& message = rows.at(row);
    const auto* older = row + 1 < rows.size() ? &rows.at(row + 1) : nullptr;
    const auto notice = noticeText(message, context_.type(), context_.userId(), [](const QString& userId) {
        return contactListProvider().remarkOf(userId);
    });
    const bool isTop = !older || !continuesRun(*older, message);
    const bool namesSender = nicknames_ ? nicknames_->isVisible() : context_.isChannel() && isTop;
    return {
        .divider = dateDividerText(message, older, Clock::now()),
        .isNotice = notice.has_value(),
        .notice = notice.value_or(QString()),
        .isTopOfRun = isTop,
        .isBottomOfRun = row == 0 || !continuesRun(message, rows.at(row - 1)),
        .showsHeading = namesSender && !message.isOutgoing,
        .opensProfile = message.isOutgoing || canOpenMemberProfiles(context_.type(), context_.chat()),
        .avatar = avatarOf(message),
    };
}

QString TimelineModel::avatarOf(const MessageItem& message) const
{
    if (message.isOutgoing) {
        const auto& user = authServiceProvider().state().user;
        return user ? user->avatar : QString();
    }
    if (const auto contact = contacts_.constFind(message.senderId); contact != contacts_.cend())
        return contact->avatar;
    // The newest message that carries one has the sender's present avatar.
    if (!carriedAvatars_) {
        carriedAvatars_.emplace();
        for (const auto& other : context_.messages().rows()) {
            if (!other.senderAvatar.isEmpty() && !carriedAvatars_->contains(other.senderId))
                carriedAvatars_->insert(other.senderId, other.senderAvatar);
        }
    }
    return carriedAvatars_->value(message.senderId);
}

} // namespace jorvex
