/*
 * Joins the inbox's rows with a self chat looked up on the server. chats() returns what is known
 * at once, while loadForwardChats() first waits for the look-up if the inbox has no self chat and
 * no answer has arrived yet. Both an answer and a change of the inbox are announced through
 * changed().
 */
#include "domain/chat/messages/ForwardTargets.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {
namespace {

constexpr auto lookUpLimit = 4s;

std::optional<ChatItem> readSelfTarget(const Json& json, const QString& userId)
{
    // Accepts only a private chat that is marked as the user's own, names this user as its target
    // and has an id. Anything else counts as no target.
    if (json["target_uuid"].tryString() != userId || !json["is_self"].isTrue() ||
        json["type"].tryInteger() != qint64(ChatType::privateChat) || json["chat_id"].text().isEmpty())
        return std::nullopt;
    return ChatItem{.id = json["chat_id"].text(),
                    .name = json["name"].text("（我）"),
                    .avatar = json["avatar"].text(),
                    .isSelf = true,
                    .createdAt = Clock::now(),
                    .peerUuid = userId};
}

} // namespace

const Provider<ForwardTargets> forwardChatsProvider{Lifetime::account, [] {
                                                        return std::make_unique<ForwardTargets>(
                                                            appContainer().accountId(), chatListProvider(),
                                                            apiClientProvider());
                                                    }};

QList<ChatItem> withSelfTarget(QList<ChatItem> rows, const std::optional<ChatItem>& target)
{
    const auto isTarget = [&](const ChatItem& row) { return row.isSelf || row.id == target->id; };
    // The target is tested before the search because isTarget reads it. Rows a, b with target s
    // become s, a, b; if a row is already a self chat or has the id s, the list stays as it is.
    if (target && std::ranges::none_of(rows, isTarget))
        rows.prepend(*target);
    return rows;
}

ForwardTargets::ForwardTargets(QString userId, ChatListNotifier& inbox, ApiClient& api)
    : userId_(std::move(userId)), inbox_(inbox), api_(api)
{
    connect(&inbox_, &ChatListNotifier::chatsChanged, this, &ForwardTargets::changed);
}

QList<ChatItem> ForwardTargets::chats() const
{
    QList<ChatItem> rows;
    for (const auto& row : inbox_.allChats())
        rows.append(*row);
    return withSelfTarget(std::move(rows), selfTarget_);
}

Task<QList<ChatItem>> ForwardTargets::loadForwardChats()
{
    // After one successful answer the server is not asked again by this object, even if the answer
    // held no usable target.
    if (!userId_.isEmpty() && !isAnswered_ && std::ranges::none_of(inbox_.allChats(), &ChatItem::isSelf))
        co_await lookUp_.run([this] { return lookUpSelfTarget(); });
    co_return chats();
}

Task<> ForwardTargets::lookUpSelfTarget()
{
    const auto response = co_await withDeadline(lookUpLimit, api_.get("chat/self/target", {.fresh = true}));
    // A timeout or a failure leaves isAnswered_ false, which is what lets the next call try again.
    if (!response || !response->isSuccess())
        co_return;
    isAnswered_ = true;
    selfTarget_ = readSelfTarget(response->data, userId_);
    emit changed();
}

} // namespace jorvex
