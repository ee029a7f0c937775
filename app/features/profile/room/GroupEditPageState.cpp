/*
 * Drives the page that edits a group or channel, as a whole or one field at a time. A RoomDetail
 * supplies the room, and adopt passes it to the form and the settings once the viewer proves to be
 * an admin or the owner. status tells the page which state to show, and saveTask saves the part
 * that formTarget names. Managing admins and deleting are for the owner of a group, and do nothing
 * for a channel.
 */
#include "features/profile/room/GroupEditPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

// The form and the settings each get a function that tells whether the other is saving. One of
// them is built before the other exists, so the functions read the pointers when called, and
// neither constructor may call the one it is given.
GroupEditPageState::GroupEditPageState(QObject* parent)
    : PageState(parent),
      form_(new RoomForm([this] { return chatId(); }, [this] { return settings_->isSaving(); }, this)),
      settings_(new RoomSettings([this] { return chatId(); }, [this] { return form_->isSaving(); }, this))
{
    connect(form_, &RoomForm::changed, this, &PageState::changed);
    connect(settings_, &RoomSettings::changed, this, &PageState::changed);
}

void GroupEditPageState::start()
{
    room_ = new RoomDetail(chatId(), this);
    connect(room_, &RoomDetail::changed, this, &GroupEditPageState::adopt);
    adopt();
}

void GroupEditPageState::adopt()
{
    // The page keeps what it first loaded; later reloads only tell whether the viewer may still manage.
    const auto& chat = room_->chat();
    // Loading just once keeps a reload from overwriting what the viewer has typed. The role test
    // means that the form stays unloaded for a viewer below admin, which status relies on.
    if (chat && chat->myRole >= ChatRole::admin && !form_->isLoaded()) {
        form_->load(*chat);
        settings_->load(*chat);
    }
    emit changed();
}

QString GroupEditPageState::status() const
{
    // A loaded form wins, so that a later reload or its failure does not take the page away. After
    // loading, a chat with an unloaded form means that the role was too low, hence "denied"; no
    // chat at all means "failed".
    if (form_->isLoaded())
        return "ready";
    if (!room_ || room_->isLoading())
        return "loading";
    return room_->chat() ? "denied" : "failed";
}

QString GroupEditPageState::title() const
{
    const bool channel = isChannel();
    switch (formTarget()) {
    case RoomForm::Target::name:
        return channel ? localized("channel_name_label") : localized("group_name_label");
    case RoomForm::Target::avatar:
        return channel ? pickText("频道头像", "頻道頭像", "Channel photo") : localized("group_photo");
    case RoomForm::Target::description:
        return channel ? pickText("频道简介", "頻道簡介", "Channel description")
                       : pickText("群简介", "群簡介", "Group description");
    case RoomForm::Target::form:
        break;
    }
    return channel ? pickText("编辑频道", "編輯頻道", "Edit Channel") : localized("group_management");
}

RoomForm::Target GroupEditPageState::formTarget() const
{
    const auto target = this->target();
    if (target == "name")
        return RoomForm::Target::name;
    if (target == "avatar")
        return RoomForm::Target::avatar;
    // An empty or unknown target means the whole form.
    return target == "description" ? RoomForm::Target::description : RoomForm::Target::form;
}

void GroupEditPageState::retry()
{
    room_->reload();
    // Makes the page read status again at once, without waiting for the detail's own signal.
    emit changed();
}

Task<> GroupEditPageState::saveTask()
{
    // When save gives false, the page stays open with what was entered.
    if (!co_await form_->save(formTarget()))
        co_return;
    if (embedded())
        desktopSelectionProvider().setPanel({});
    else
        close();
}

void GroupEditPageState::manageAdmins()
{
    if (!isOwner() || isChannel())
        return;
    auto page = router().pageFor(makeAddress({"group", chatId(), "profile"}));
    // The group's profile page doubles as the place to manage admins, steered by these arguments.
    // "embedded" is taken out because the page is pushed as one of its own.
    page.arguments["membersOnly"] = true;
    page.arguments["memberAction"] = "admin";
    page.arguments.remove("embedded");
    push(page);
}

Task<> GroupEditPageState::dissolveTask()
{
    if (!isOwner() || isChannel())
        co_return;
    const auto name = roomFallbackName(room_->chat() ? room_->chat()->name : QString(), ChatType::group);
    const auto choice = co_await socialChoices(
        {.title = roomQuestion({"解散", "解散", "Delete"}, name),
         .message =
             pickText("解散后群组将被永久删除，所有成员将被移出", "解散後群組將被永久刪除，所有成員將被移出",
                      "This group will be permanently deleted and all members will be removed."),
         .actions = {{"delete", localized("delete_group"), {}, true}}});
    if (choice != "delete")
        co_return;
    const auto response = co_await apiClientProvider().remove(ApiPath("chat") / chatId());
    if (response.code == clientFailureCode)
        AppSnackBar::error(
            pickText("解散失败，请重试", "解散失敗，請重試", "Failed to delete group. Please try again."));
    else if (!response.isSuccess())
        AppSnackBar::error(
            localizeServerMessage(response.message, {"解散失败", "解散失敗", "Failed to delete group"}));
    else {
        // The deleted group is dropped from the desktop selection before the move to the home
        // page; after a failure the viewer stays here.
        desktopSelectionProvider().forgetChat(chatId());
        router().go("/home");
    }
}

} // namespace jorvex
