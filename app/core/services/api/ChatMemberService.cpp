/*
 * Calls the server's endpoints for a chat's members, their roles and mutes, and requests to join.
 * Member lists, whether paged or searched, go through one helper that evens out their shape.
 * Changes return the server's bare answer and update nothing locally, so a caller that shows
 * members has to fetch them again.
 */
#include "core/services/api/ChatMemberService.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/services/api/ChatEndpoints.h"

namespace jorvex {
namespace {

using namespace chat_endpoints;

/// The members come bare or under "list", and a failure has an empty list.
Answer<QList<ChatMember>> membersOf(Answer<> call)
{
    // Takes the running call by value, so the coroutine owns it while it waits.
    auto response = (co_await call)
                        .read(
                            [](const Json& data) {
                                return (data.isArray() ? data : data["list"]).list(ChatMember::fromJson);
                            },
                            "members");
    // Also replaces data that came with a failure. Callers may therefore read the list without a
    // test for null, but must look at isSuccess() to tell a failure from an empty chat; code and
    // message are kept.
    if (!response.isSuccess() || !response.data)
        response.data.emplace();
    co_return response;
}

} // namespace

const Provider<ChatMemberService> chatMemberServiceProvider{
    Lifetime::account, [] { return std::make_unique<ChatMemberService>(apiClientProvider()); }};

Answer<QList<ChatMember>> ChatMemberService::getMembers(const QString& chatId, int page)
{
    return membersOf(api_.get(paged(chatPath(chatId) / "members", page, memberPageSize), {.fresh = true}));
}

Answer<QList<ChatMember>> ChatMemberService::searchMembers(const QString& chatId, const QString& keyword,
                                                           int pageSize)
{
    // Always asks for the first page, so pageSize is the limit on how many matches a caller can
    // get.
    return membersOf(api_.get(
        paged((chatPath(chatId) / "members/search").with("keyword", keyword), 1, pageSize), {.fresh = true}));
}

Answer<MuteStatus> ChatMemberService::getMuteStatus(const QString& chatId, const QString& userId)
{
    return api_.get((chatPath(chatId) / "mute-status").with("user_id", userId), &MuteStatus::fromJson,
                    {.fresh = true});
}

Answer<> ChatMemberService::setMyGroupNickname(const QString& chatId, const QString& nickname)
{
    return api_.put(chatPath(chatId) / "my-nickname", QJsonObject{{"nickname", nickname}});
}

Answer<> ChatMemberService::transferOwner(const QString& chatId, const QString& userId)
{
    return api_.post(chatPath(chatId) / "transfer-owner", QJsonObject{{"user_id", userId}});
}

Answer<> ChatMemberService::removeMember(const QString& chatId, const QString& userId)
{
    return api_.remove(chatPath(chatId) / "members" / userId);
}

Answer<> ChatMemberService::muteMember(const QString& chatId, const QString& userId, int minutes)
{
    // The duration is in minutes, so a day is 1440.
    return api_.post(chatPath(chatId) / "mute", QJsonObject{{"user_id", userId}, {"duration", minutes}});
}

Answer<> ChatMemberService::unmuteMember(const QString& chatId, const QString& userId)
{
    return api_.post(chatPath(chatId) / "unmute", QJsonObject{{"user_id", userId}});
}

Answer<> ChatMemberService::setMemberRole(const QString& chatId, const QString& userId, bool admin)
{
    // This endpoint has its own numbers, 1 for an admin and 0 for a plain member. They are not
    // those of ChatRole, where admin is 2 and member is 1, so a cast ChatRole must not be sent
    // here.
    return api_.put(chatPath(chatId) / "members" / userId / "role", QJsonObject{{"role", admin ? 1 : 0}});
}

Answer<> ChatMemberService::addMembers(const QString& chatId, const QStringList& userIds)
{
    // All users go in one request, so there is a single answer for the whole group and not one for
    // each user.
    return api_.post(chatPath(chatId) / "members",
                     QJsonObject{{"user_ids", QJsonArray::fromStringList(userIds)}});
}

Answer<QList<JoinRequest>> ChatMemberService::getJoinRequests(QString chatId)
{
    // Read again right after a review, which the throttle of repeats would refuse.
    auto response = co_await api_.get(
        chatPath(chatId) / "join-requests",
        [](const Json& data) { return field(data, "list").list(JoinRequest::fromJson); }, {.fresh = true});
    // Leaves a message in every case: a success with data gets a fixed one, and otherwise the
    // server's own text is kept if there is one. Unlike membersOf(), this does not fill in an
    // empty list, so callers must check the data before reading it.
    if (response.isSuccess() && response.data)
        response.message = "success";
    else if (response.message.isEmpty())
        response.message = localized("request_failed");
    co_return response;
}

Answer<> ChatMemberService::reviewJoinRequest(const QString& chatId, const QString& requestId, bool approve)
{
    // Approving and declining share this endpoint, and only the flag tells them apart.
    return api_.post(chatPath(chatId) / "join-requests" / requestId / "review",
                     QJsonObject{{"approve", approve}});
}

} // namespace jorvex
