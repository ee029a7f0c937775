/*
 * Drives a page with two faces, friend requests or group chats, chosen by the "kind" argument.
 * Each face listens to its own source and rebuilds its whole row list from it. A decision marks
 * its request busy, posts the answer, refreshes the source and then clears the mark, relisting the
 * rows at both ends. Navigation goes through the desktop selection when embedded and through the
 * router otherwise.
 */
#include "features/contacts/ContactsHubPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/summaries/InboxArrangement.h"
#include "domain/people/BlockList.h"

namespace jorvex {

QList<FriendRequestRow> friendRequestRows(const QList<QJsonObject>& requests, bool incoming,
                                          const QSet<qint64>& busyIds)
{
    QList<FriendRequestRow> rows;
    for (const auto& request : requests) {
        // toBool() gives false for a missing value, so without the isBool() test a request lacking
        // "incoming" would be listed as sent.
        if (!request.value("incoming").isBool() || request.value("incoming").toBool() != incoming)
            continue;
        const auto id = request.value("id").toInteger();
        const auto status = request.value("status").toString();
        FriendRequestRow row{.key = QString::number(id),
                             .id = id,
                             .name = request.value("name").toString(),
                             .avatar = request.value("avatar").toString(),
                             .colorSeed = request.value("user_uuid").toString(),
                             .message = request.value("message").toString(),
                             .decidable = incoming && status == "pending",
                             .busy = busyIds.contains(id)};
        row.statusText = status == "accepted"   ? QStringLiteral("已同意")
                         : status == "rejected" ? QStringLiteral("已拒绝")
                                                : QStringLiteral("等待验证");
        rows.append(row);
    }
    return rows;
}

void ContactsHubPageState::start()
{
    if (groups()) {
        connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this,
                &ContactsHubPageState::listGroups);
        // The signal only reports later changes, so the rows must be filled once by hand.
        listGroups();
        return;
    }
    connect(&requests_source_, &FriendRequests::changed, this, &ContactsHubPageState::listRequests);
    listRequests();
}

QString ContactsHubPageState::title() const
{
    return groups() ? localized("group_chats") : localized("new_friends");
}

QString ContactsHubPageState::emptyText() const
{
    return tab_ == 0 ? pickText("暂无好友申请", "暫無好友申請", "No friend requests")
                     : pickText("暂无已发送申请", "暫無已發送申請", "No sent requests");
}

QString ContactsHubPageState::groupCountText() const
{
    // Counts the rows left by the filter, not the groups in the inbox.
    const auto count = groups_.count();
    return pickText(QString("%1 个群聊").arg(count), QString("%1 個群聊").arg(count),
                    QString("%1 groups").arg(count));
}

void ContactsHubPageState::setTab(int tab)
{
    // Any value other than 1 falls back to 0, the received requests, so tab_ stays within the two
    // cases that the rest of the class tests.
    tab_ = tab == 1 ? 1 : 0;
    listRequests();
}

void ContactsHubPageState::listRequests()
{
    // Both flags are copied together with the rows so that one changed() covers them. Once
    // requests_loaded_ is true, loading() and failed() are both false, even if failed_ is set, and
    // the page keeps showing rows.
    requests_loaded_ = requests_source_.isLoaded();
    failed_ = requests_source_.hasFailed();
    requests_.assign(friendRequestRows(requests_source_.requests(), tab_ == 0, busyIds_));
    emit changed();
}

void ContactsHubPageState::filterGroups(const QString& text)
{
    // Lowered once here because listGroups() compares it with lowered names. An empty filter is
    // contained in every name and so keeps all groups.
    groupQuery_ = text.trimmed().toLower();
    listGroups();
}

void ContactsHubPageState::listGroups()
{
    QList<HubGroupRow> rows;
    for (const auto& chat : chatListProvider().allChats()) {
        if (chat->type == ChatItemType::group && chat->name.toLower().contains(groupQuery_))
            rows.append({chat->id, chat->name, chat->avatar, chat->memberCount()});
    }
    groups_.assign(rows);
    emit changed();
}

Task<> ContactsHubPageState::runDecision(qint64 id, bool accept)
{
    // A second tap on the same request while the first is under way ends here, so one decision is
    // posted at a time for each id.
    if (busyIds_.contains(id))
        co_return;
    // A request from someone whom the user has blocked since is not agreed to; the server would refuse too.
    const auto& requests = requests_source_.requests();
    const auto request =
        std::ranges::find(requests, id, [](const QJsonObject& row) { return row["id"].toInteger(); });
    // Only accepting is held back; a blocked person's request can still be rejected. An id that is
    // no longer in the list skips this check and is posted anyway.
    if (accept && request != requests.end() &&
        blockListProvider().known((*request)["user_uuid"].toString()) == true) {
        co_return AppSnackBar::plain(localizeServerMessage(unblockFirst));
    }
    busyIds_.insert(id);
    // Relists before the network call so that the row shows as busy while the reply is awaited.
    listRequests();
    const auto account = appContainer().accountId();
    auto& api = apiClientProvider();
    const auto response =
        co_await api.post(ApiPath("contact/requests/decision"),
                          QJsonObject{{"id", id}, {"decision", accept ? "accept" : "reject"}});
    // A reply for an account that is no longer signed in belongs to nobody here.
    if (appContainer().accountId() == account) {
        // Refreshed after a failure too, so the row shows what the server now holds. The
        // blocked-friendship reply is tested first, since the general failure branch would
        // otherwise replace its message.
        requests_source_.refresh();
        if (!response.isSuccess() && saysBlockedFriendship(response.message))
            AppSnackBar::plain(localizeServerMessage(response.message));
        else if (!response.isSuccess())
            AppSnackBar::plain(QStringLiteral("处理失败，请刷新重试"));
        else if (accept)
            co_await contactListProvider().refresh();
    }
    // Outside the account check on purpose: if the id stayed in busyIds_, the guard at the top
    // would turn down every later decision on it. After an accept this waits for the contact
    // refresh, so the row stays busy until then.
    busyIds_.remove(id);
    listRequests();
}

void ContactsHubPageState::back()
{
    if (embedded())
        selection_.setPanel({});
    else
        close();
}

void ContactsHubPageState::addFriend()
{
    if (embedded())
        selection_.setPanel({.panelType = DesktopPanelType::searchUsers, .targetId = "search_users"});
    else
        router().push("/search-users");
}

void ContactsHubPageState::openGroup(const QString& chatId)
{
    const auto chat = chatListProvider().find(chatId);
    // The chat may have left the list since its row was built; the tap then does nothing.
    if (!chat)
        return;
    const auto info = selectedChatInfo(*chat);
    if (embedded())
        selection_.openChat(info);
    else
        router().push(info.address());
}

} // namespace jorvex
