/*
 * Keeps the contact books and friend requests of the development server and fills them with demo
 * friends. Each user has a book that maps a contact's uuid to a remark, and an entry in it, even
 * with an empty remark, is what makes someone a contact. Adding someone only leaves a request;
 * once its receiver accepts, the pair is befriended, and both sides are told about every step.
 * Remarks and removals touch the requester's own book alone.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex::devserver {
namespace {

Contacts& contactsOf(const Request& request)
{
    return request.backend.state<Contacts>();
}

/// The contact that the path names; refuses a user who is none.
QString namedContact(const Request& request)
{
    const auto& user = request.backend.accounts().user(request.param("user"));
    require(contactsOf(request).has(request.userId(), user.uuid), {404, "联系人不存在"});
    return user.uuid;
}

/// A friendship is neither asked for nor agreed to across a block, whichever of the two set it.
void checkNotBlocked(const Request& request, const QString& otherId)
{
    const auto& blocks = request.backend.state<Blocks>();
    // The requester's own block is tested first, so if both have blocked each other they are told
    // to lift theirs.
    require(!blocks.blocks(request.userId(), otherId), {400, "请先将对方移出黑名单"});
    require(!blocks.blocks(otherId, request.userId()), {403, "对方已将你加入黑名单，无法添加好友"});
}

void announceRequest(Backend& backend, const FriendRequest& friendRequest)
{
    // "accepted" tells both sides that their contact books have changed.
    for (const auto& userId : {friendRequest.fromId, friendRequest.toId})
        backend.push(userId, "friend_requests_changed",
                     {{"status", friendRequest.status}, {"accepted", friendRequest.status == "accepted"}});
}

Response list(Request& request)
{
    // value() yields an empty book for a user who has none, without creating one.
    const auto book = contactsOf(request).books.value(request.userId());
    QJsonArray rows;
    // Walking the accounts instead of the book gives rows in account order and drops entries whose
    // account is gone.
    for (const auto& user : request.backend.accounts().users) {
        if (!book.contains(user.uuid))
            continue;
        // A remark replaces the nickname as the shown name; an empty one falls back to the
        // nickname.
        const auto remark = book.value(user.uuid);
        const bool online = request.backend.sockets().isOnline(user.uuid);
        rows.append(merged(user.publicJson(online), {{"name", remark.isEmpty() ? user.nickname : remark},
                                                     {"remark", orNull(remark)},
                                                     {"is_online", online}}));
    }
    return request.page(rows);
}

Response add(Request& request)
{
    auto& contacts = contactsOf(request);
    const auto me = request.userId();
    const auto other = request.backend.accounts().user(request.requiredText("user_id")).uuid;
    require(other != me, {400, "不能添加自己为好友"});
    require(!contacts.has(me, other), {400, "已经是好友"});
    checkNotBlocked(request, other);

    // Asking again while a request is pending reuses it: the message is replaced and both sides
    // are notified again, but no second row appears. Only a request in the same direction counts.
    auto* pending = findIf(contacts.requests, [&](const FriendRequest& earlier) {
        return earlier.fromId == me && earlier.toId == other && earlier.status == "pending";
    });
    // Ids are the list's size plus one, so requests must never be removed from the list. With ids
    // 1 to 3 and one row deleted, the next request would get 3 again.
    if (!pending)
        pending = &contacts.requests.emplace_back(FriendRequest{contacts.requests.size() + 1, me, other});
    pending->message = request.text("message");
    announceRequest(request.backend, *pending);
    return {};
}

Response friendRequests(Request& request)
{
    QJsonArray rows;
    for (const auto& friendRequest : contactsOf(request).requests) {
        const bool incoming = friendRequest.toId == request.userId();
        if (!incoming && friendRequest.fromId != request.userId())
            continue;
        const auto* other =
            request.backend.accounts().findUser(incoming ? friendRequest.fromId : friendRequest.toId);
        if (!other)
            continue;
        // New requests are appended to the stored list, so prepending shows the latest first.
        rows.prepend(QJsonObject{{"id", friendRequest.id},
                                 {"status", friendRequest.status},
                                 {"incoming", incoming},
                                 {"name", other->nickname},
                                 {"user_uuid", other->uuid},
                                 {"avatar", orNull(other->avatar)},
                                 {"message", friendRequest.message}});
    }
    return rows;
}

Response decide(Request& request)
{
    auto* friendRequest = findBy(contactsOf(request).requests, &FriendRequest::id, request.integer("id"));
    // A request addressed to someone else answers like an unknown id, and so does one that the
    // requester sent.
    require(friendRequest && friendRequest->toId == request.userId(), {404, "好友申请不存在"});
    require(friendRequest->status == "pending", {400, "好友申请已处理"});
    const auto decision = request.text("decision");
    require(decision == "accept" || decision == "reject");
    // A block may have been set since the request was made, so accepting checks again, and does so
    // before the status changes: a refused accept leaves the request pending. Rejecting is
    // possible despite a block.
    if (decision == "accept")
        checkNotBlocked(request, friendRequest->fromId);

    // Gives "accepted" or "rejected", which works only because the decision was limited to those
    // two words above.
    friendRequest->status = decision + "ed";
    if (decision == "accept")
        contactsOf(request).befriend(friendRequest->fromId, friendRequest->toId);
    // Comes after befriend(), so a client that reloads its contacts on "accepted" finds the new
    // entry.
    announceRequest(request.backend, *friendRequest);
    return {};
}

Response setRemark(Request& request)
{
    // Must come before the write below: operator[] inserts missing keys, so without this check a
    // remark on a stranger would make them a contact.
    const auto contactId = namedContact(request);
    contactsOf(request).books[request.userId()][contactId] = request.text("remark").trimmed();
    return {};
}

Response removeContact(Request& request)
{
    const auto contactId = namedContact(request);
    // One-sided: the other user keeps the requester in their own book.
    contactsOf(request).books[request.userId()].remove(contactId);
    return {};
}

void befriendDemoUsers(Backend& backend)
{
    for (const auto& user : backend.accounts().users) {
        for (const auto& other : backend.accounts().users) {
            // Comparing ids takes each pair once and nobody with themselves: 3 users make 3 pairs,
            // not 9.
            if (user.id < other.id)
                backend.state<Contacts>().befriend(user.uuid, other.uuid);
        }
    }
}

/// A crowd of friends for Alice, so that her contacts tab has something to scroll and index: Chinese and
/// Latin names, a few under every letter. The crowd cannot sign in and knows nobody else.
void addAliceCrowd(Backend& backend)
{
    static const QStringList surnames = QString("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 "
                                                "郑 梁 谢 宋 唐 许 韩 冯 邓 曹 彭 曾 肖 田 董 袁 潘 于 蒋 蔡")
                                            .split(' ');
    static const QStringList givenNames =
        QString(
            "伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀英 霞 平 刚 桂英 晨 欣怡 子涵 浩然 雨桐 "
            "思远 嘉怡 一鸣")
            .split(' ');
    static const QStringList firstNames = {"Aaron", "Bella", "Chloe", "David", "Emma", "Felix", "Grace",
                                           "Hugo",  "Iris",  "Jonas", "Karin", "Leo",  "Maya",  "Noah",
                                           "Olive", "Pablo", "Quinn", "Rosa",  "Sami", "Tara",  "Umar",
                                           "Vera",  "Wes",   "Xena",  "Yusuf", "Zoe"};
    static const QStringList lastNames = {
        "Adams", "Berg",  "Costa",  "Diaz",     "Evans", "Fischer", "Garcia", "Hansen", "Ito",    "Jensen",
        "Khan",  "Lopez", "Moreau", "Nakamura", "Olsen", "Petrov",  "Rossi",  "Silva",  "Tanaka", "Weber"};
    constexpr int crowd = 1'200;
    // Held by value, so it does not depend on the list of accounts, which grows in the loop.
    const auto alice = backend.accounts().named("alice").uuid;
    for (int number = 1; number <= crowd; ++number) {
        // Names follow from the number alone and are the same on every run. Number 8 is even and
        // takes surname 8 and given name 8 / 7 = 1, counted from zero: 吴芳. Number 1 becomes Bella
        // Adams. Dividing by 7 or 5 makes the second part change more slowly, so a repeated first
        // part meets a different second one.
        const bool chinese = number % 2 == 0;
        const auto nickname =
            chinese
                ? surnames[number % surnames.size()] + givenNames[(number / 7) % givenNames.size()]
                : firstNames[number % firstNames.size()] + ' ' + lastNames[(number / 5) % lastNames.size()];
        // Padding to four digits gives friend0001 to friend1200, which sort as text in number
        // order; the phone is padded in the same way to 11 digits.
        auto& user = backend.accounts().addUser(QString("friend%1").arg(number, 4, 10, QChar('0')), nickname,
                                                newSecret());
        user.phone = QString("139%1").arg(number, 8, 10, QChar('0'));
        backend.state<Contacts>().befriend(alice, user.uuid);
    }
}

} // namespace

void addContactEndpoints(Routes& routes)
{
    routes.get("/contact/list", list);
    routes.post("/contact/add", add);
    routes.get("/contact/requests", friendRequests);
    routes.post("/contact/requests/decision", decide);
    routes.put("/contact/:user/remark", setRemark);
    routes.remove("/contact/:user", removeContact);
    // Has to run before the crowd exists. It pairs all accounts it finds, so with the crowd
    // present it would also befriend the 1,200 among themselves, 719,400 pairs.
    routes.demo(befriendDemoUsers);
    routes.demo(addAliceCrowd);
}

} // namespace jorvex::devserver
