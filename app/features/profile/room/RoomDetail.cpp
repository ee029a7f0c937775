/*
 * Joins two shared sources, the chat's detail entry and the inbox list, behind one object that
 * reports a change of either through the same signal. Detail values are copied into shown_ as they
 * arrive, and loading or failure counts only while that copy is empty. Pin and mute are looked up
 * in the inbox list at each call and changed through its actions, so no second state can drift
 * from it. The free functions at the end build an address and texts from their arguments alone.
 */
#include "features/profile/room/RoomDetail.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {

RoomDetail::RoomDetail(QString chatId, QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), detail_(chatDetailProvider(chatId_))
{
    connect(detail_.get(), &FetchedBase::changed, this, &RoomDetail::adopt);
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, &RoomDetail::changed);
    // The shared entry may already hold a value from another reader, and no signal would announce
    // that one.
    adopt();
}

// An entry without a value leaves the last one in place. The signal goes out even then, because
// isLoading() and hasFailed() also depend on the entry's state.
void RoomDetail::adopt()
{
    if (const auto& chat = detail_->value())
        shown_ = chat;
    emit changed();
}

bool RoomDetail::isLoading() const
{
    return !shown_ && detail_->isLoading();
}

bool RoomDetail::hasFailed() const
{
    return !shown_ && !detail_->isLoading() && detail_->hasFailed();
}

bool RoomDetail::hasInboxRow() const
{
    return bool(chatListProvider().find(chatId_));
}

bool RoomDetail::isPinned() const
{
    // A chat without an inbox row reads as not pinned, the same answer as for an unpinned row;
    // hasInboxRow() tells the two apart.
    const auto row = chatListProvider().find(chatId_);
    return row && row->isPinned;
}

bool RoomDetail::isMuted() const
{
    const auto row = chatListProvider().find(chatId_);
    return row && row->isMuted;
}

void RoomDetail::reload()
{
    detail_->invalidate();
}

void RoomDetail::toggleMute()
{
    if (hasInboxRow())
        chatListProvider().actions().toggleMute(chatId_);
}

void RoomDetail::togglePin()
{
    if (hasInboxRow())
        chatListProvider().actions().togglePin(chatId_);
}

Task<bool> RoomDetail::join(FallbackTexts pending)
{
    const auto joined = co_await chatListProvider().joining().join(chatId_);
    if (!joined.success)
        co_return false;
    // A request that waits for approval succeeds without making the viewer a member, so it ends as
    // false and the detail is not read again.
    if (joined.requiresApproval) {
        AppSnackBar::plain(localizeServerMessage(joined.message, pending));
        co_return false;
    }
    reload();
    co_return true;
}

QString joinedRoomChat(const QString& chatId, const QString& name, ChatType type, const QString& avatar)
{
    QList<std::pair<QString, QString>> query{{"name", name},
                                             {"type", type == ChatType::channel ? "channel" : "group"}};
    if (!avatar.isEmpty())
        query.append({"avatar", avatar});
    return makeAddress({"chat", chatId}, query);
}

QString roomFallbackName(const QString& name, ChatType type)
{
    if (!name.trimmed().isEmpty())
        return name.trimmed();
    return type == ChatType::channel ? localized("chat_kind_channel") : localized("chat_kind_group");
}

QString roomQuestion(const QStringList& verb, const QString& name)
{
    // The verbs stand in the order simplified Chinese, traditional Chinese, English. value()
    // yields an empty string for a list that is too short, where an index would run past its end.
    return pickText(verb.value(0) + "「" + name + "」？", verb.value(1) + "「" + name + "」？",
                    verb.value(2) + " \"" + name + "\"?");
}

} // namespace jorvex
