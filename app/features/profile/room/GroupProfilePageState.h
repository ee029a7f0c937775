#pragma once

#include "core/router/PageState.h"
#include "features/profile/room/GroupMemberActions.h"
#include "features/profile/room/GroupMemberList.h"
#include "features/profile/room/GroupOwnSettings.h"
#include "features/profile/room/JoinRequestsPageState.h"
#include "features/profile/room/RoomDetail.h"
#include "features/profile/room/announcements/AnnouncementPreview.h"

namespace jorvex {

/// One group's information page: its members' strip, name, photo, description, owner, public ID, the
/// viewer's own settings for it (pin, mute, clearing the own history, report), what it has shared, the
/// search, and leaving or joining. It is the page at "/group/:groupId/profile" and in the home shell's
/// group panel. With "membersOnly" it is the group's member list instead, and with "memberAction" ("admin" or
/// "remove") the picker of the members to promote or to remove.
class GroupProfilePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "groupId,name,avatar,embedded,membersOnly,memberAction")
    QML_ELEMENT
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(bool membersOnly READ membersOnly CONSTANT)
    /// "admin", "remove", or empty outside a picking mode.
    Q_PROPERTY(QString memberAction READ memberActionName CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// The member list, in the members-only modes.
    Q_PROPERTY(jorvex::GroupMemberList* members READ members NOTIFY changed)
    /// The entry to the join requests, with their count, for managers of a group that wants approval.
    Q_PROPERTY(bool showsJoinRequests READ showsJoinRequests NOTIFY changed)
    Q_PROPERTY(jorvex::JoinRequestCount* joinRequests READ joinRequests NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    /// The latest announcement in one line; empty while it loads or when there is none.
    Q_PROPERTY(QString announcementPreview READ announcementPreview NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    /// 0 not a member, 1 member, 2 admin, 3 owner.
    Q_PROPERTY(int role READ role NOTIFY changed)
    Q_PROPERTY(bool canAddMembers READ canAddMembers NOTIFY changed)
    /// Whether the viewer may open a member's profile from here.
    Q_PROPERTY(bool memberProfilesOpen READ memberProfilesOpen NOTIFY changed)
    /// The first members, as many as the strip shows: {"id", "name", "avatar"}.
    Q_PROPERTY(QVariantList strip READ strip NOTIFY changed)
    Q_PROPERTY(QString ownerId READ ownerId NOTIFY changed)
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY changed)
    /// "@name", or empty without a public name.
    Q_PROPERTY(QString publicId READ publicId NOTIFY changed)
    Q_PROPERTY(QString myNickname READ myNickname NOTIFY changed)
    /// The group has an invitation value for its QR code.
    Q_PROPERTY(bool hasQrCode READ hasQrCode NOTIFY changed)
    Q_PROPERTY(bool hasInboxRow READ hasInboxRow NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    /// The viewer's own settings for the group; none in the members-only modes.
    Q_PROPERTY(jorvex::GroupOwnSettings* own READ own NOTIFY changed)
    /// "leave", "join" or "" for the card at the bottom.
    Q_PROPERTY(QString bottomAction READ bottomAction NOTIFY changed)

public:
    explicit GroupProfilePageState(QObject* parent = nullptr);

    QString groupId() const { return argument("groupId"); }
    bool embedded() const { return argument<bool>("embedded"); }
    bool membersOnly() const { return argument<bool>("membersOnly"); }
    GroupMemberAction memberAction() const { return groupMemberActionOf(argument("memberAction")); }
    QString memberActionName() const
    {
        return memberAction() == GroupMemberAction::none ? QString() : argument("memberAction");
    }
    QString title() const;
    GroupMemberList* members() const { return list_; }
    bool showsJoinRequests() const
    {
        return role() >= int(ChatRole::admin) && chat() && chat()->joinApproval;
    }
    JoinRequestCount* joinRequests() const { return requestCount_; }
    bool known() const { return room_ && room_->chat().has_value(); }
    bool loading() const { return room_ && room_->isLoading(); }
    QString name() const;
    QString avatar() const;
    QString description() const;
    int memberCount() const;
    QString announcementPreview() const;
    int role() const { return room_ ? int(room_->role()) : 0; }
    bool canAddMembers() const;
    bool memberProfilesOpen() const;
    QVariantList strip() const;
    QString ownerId() const;
    QString ownerName() const;
    QString publicId() const;
    QString myNickname() const;
    bool hasQrCode() const { return chat() && !chat()->inviteLink.trimmed().isEmpty(); }
    bool hasInboxRow() const { return room_ && room_->hasInboxRow(); }
    bool pinned() const { return room_ && room_->isPinned(); }
    bool muted() const { return room_ && room_->isMuted(); }
    GroupOwnSettings* own() const { return own_; }
    QString bottomAction() const;

    Q_INVOKABLE void back();
    Q_INVOKABLE void openMember(const QString& userId, const QString& name);
    /// A row of the member list: the action sheet, the profile, or the picking mode's action.
    Q_INVOKABLE void tapMember(const QString& userId);
    Q_INVOKABLE void openAllMembers() { openMembers({}); }
    Q_INVOKABLE void openRemoving() { openMembers("remove"); }
    Q_INVOKABLE void addMembers();
    /// The editor of one field ("name", "avatar", "description"), or of everything without one.
    Q_INVOKABLE void edit(const QString& target = {});
    Q_INVOKABLE void copyPublicId();
    Q_INVOKABLE void openAnnouncements() { openAnnouncementsTask(); }
    Q_INVOKABLE void openJoinRequests() { openJoinRequestsTask(); }
    Q_INVOKABLE void showQrCode();
    Q_INVOKABLE void editNickname()
    {
        if (own_ && role() >= int(ChatRole::member))
            own_->editNickname(myNickname());
    }
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void searchMessages();
    Q_INVOKABLE void report();
    Q_INVOKABLE void join() { joinTask(); }
    Q_INVOKABLE void leave() { leaveTask(); }
    Q_INVOKABLE void clearHistory()
    {
        if (own_ && role() >= int(ChatRole::member))
            own_->clearHistory();
    }

    Task<> joinTask();
    Task<> leaveTask();
    Task<> openJoinRequestsTask();
    Task<> openAnnouncementsTask();

protected:
    void start() override;

private:
    const std::optional<Chat>& chat() const;
    const ChatMember* owner() const;
    void openMembers(const QString& action);
    void openProfile(const ChatMember& member);

    RoomDetail* room_ = nullptr;
    std::optional<Lease<ChatMembersEntry>> members_;
    std::optional<Lease<AnnouncementPreviewEntry>> preview_;
    GroupOwnSettings* own_ = nullptr;
    GroupMemberList* list_ = nullptr;
    GroupMemberActions* actions_ = nullptr;
    JoinRequestCount* requestCount_ = nullptr;
};

} // namespace jorvex
