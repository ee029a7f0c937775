/*
 * Joins the contact book and the group's member list into the people that can be picked, and adds
 * the chosen ones in one request. list rebuilds the picker's people when either source changes or
 * a search text is applied, so contacts who have become members drop out. addTask locks the
 * selection through adding_ while it waits; success closes the sheet, whereas a failure leaves it
 * open for another try.
 */
#include "features/profile/room/AddMembersSheetState.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMemberService.h"

namespace jorvex {

void AddMembersSheetState::start()
{
    members_ = chatMembersProvider(argument("chatId"));
    connect(members_->get(), &FetchedBase::changed, this, &AddMembersSheetState::list);
    connect(&contacts_, &ContactListNotifier::changed, this, &AddMembersSheetState::list);
    connect(&picker_, &PeoplePicker::changed, this, &PageState::changed);
    // Fills the picker from the contacts already held, before ensureContactsLoaded has finished.
    list();
    ensureContactsLoaded();
}

Task<> AddMembersSheetState::ensureContactsLoaded()
{
    co_await contacts_.initialize();
    if (contacts_.shouldRefresh())
        co_await contacts_.loadFromServer();
    loadingContacts_ = false;
    emit changed();
}

void AddMembersSheetState::search(const QString& text)
{
    searchPause_.once(searchPause, [this, text] {
        query_ = text;
        list();
        emit changed();
    });
}

void AddMembersSheetState::toggle(const QString& id)
{
    // addTask reads the selection before its request goes out, so a change made meanwhile would
    // show people other than those being added.
    if (!adding_)
        picker_.toggle(id);
}

void AddMembersSheetState::list()
{
    QSet<QString> memberIds;
    for (const auto& member : (*members_)->value())
        memberIds.insert(member.userId);
    QList<Person> people;
    for (const auto& contact : contacts_.contacts()) {
        const auto uuid = contact.uuid.trimmed();
        // Member ids are compared with both ids of the contact. A contact without a uuid is left
        // out, because the uuid is the id it would be picked by.
        if (uuid.isEmpty() || memberIds.contains(uuid) || memberIds.contains(contact.id))
            continue;
        // A contact that does not match the query stays in the list with matches false, rather
        // than being dropped.
        people.append({.id = uuid,
                       .name = contact.name,
                       .avatar = contact.avatar,
                       .isOnline = contact.isOnline,
                       .nicknameColor = contact.nicknameColor,
                       .premiumType = contact.premiumType,
                       .matches = query_.isEmpty() || contact.matchesQuery(query_)});
    }
    // In the contact book's order.
    picker_.setPeople(people, PeoplePicker::Order::byInitial);
}

Task<> AddMembersSheetState::addTask()
{
    const auto chosen = picker_.selectedIds();
    if (adding_ || chosen.isEmpty())
        co_return;
    adding_ = true;
    emit changed();
    const auto chatId = argument("chatId");
    const auto response = co_await chatMemberServiceProvider().addMembers(chatId, chosen);
    adding_ = false;
    emit changed();
    if (response.code == clientFailureCode) {
        AppSnackBar::error(
            pickText("添加失败，请重试", "新增失敗，請重試", "Failed to add members. Please try again."));
        co_return;
    }
    if (!response.isSuccess()) {
        AppSnackBar::error(
            localizeServerMessage(response.message, {"添加失败", "新增失敗", "Failed to add members"}));
        co_return;
    }
    const auto& data = response.data;
    const auto added = data["added"].tryInteger();
    QString text;
    // Approval is tested before the count. Without it, an "added" of 1 gives "Added 1 member", 3
    // gives "Added 3 members", and a missing number gives the refreshed text.
    if (data["requires_approval"].tryBoolean().value_or(false))
        text = pickText("邀请已提交，等待群管理审核", "邀請已提交，等待群管理審核",
                        "Invitation pending approval");
    else if (added)
        text = pickText("已添加 %1 位成员", "已新增 %1 位成員",
                        *added == 1 ? "Added %1 member" : "Added %1 members")
                   .arg(*added);
    else
        text = pickText("成员列表已刷新", "成員列表已重新整理", "Member list refreshed");
    invalidateChatMembers(chatId);
    invalidateChatDetail(chatId);
    AppSnackBar::plain(text);
    close(true);
}

} // namespace jorvex
