#pragma once

#include "core/async/Clock.h"
#include "core/state/ListModel.h"
#include "domain/chat/list/ChatEntries.h"
#include "features/profile/room/MemberRules.h"

namespace jorvex {

/// A member as the list shows them.
struct MemberRow {
    Q_GADGET
    QML_VALUE_TYPE(memberRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    /// "owner", "admin" or empty for a plain member.
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(bool isOnline MEMBER isOnline CONSTANT)
    /// How long the member stays muted; empty when they are not.
    Q_PROPERTY(QString muteText MEMBER muteText CONSTANT)

public:
    QString id;
    QString name;
    QString username;
    QString avatar;
    QString nicknameColor;
    QString badge;
    bool isOnline = false;
    QString muteText;

    bool operator==(const MemberRow&) const = default;
};

MemberRow memberRowOf(const ChatMember& member);
/// Shows the members of the entry that `keep` lets through, and how its loading stands: a failure only while
/// nothing was loaded.
void showMembers(ListModel<MemberRow>& rows, const ChatMembersEntry& entry,
                 const std::function<bool(const ChatMember&)>& keep);

/// The members of a group as its member list shows them: every page that was read, a page at a time, or what
/// the server finds for a search; in a picking mode only those the viewer may act on. Rows are published by
/// key, so the view creates only those it shows, however many there are.
class GroupMemberList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Member lists belong to page states")
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY changed)

public:
    static constexpr Duration searchPause = 400ms;

    GroupMemberList(QString chatId, GroupMemberAction action, QObject* parent);

    ListModel<MemberRow>* rows() { return &rows_; }
    bool isSearching() const { return !query_.isEmpty(); }
    bool canLoadMore() const;
    bool isLoadingMore() const { return loadingMore_; }
    /// The member of that id among those listed.
    std::optional<ChatMember> find(const QString& userId) const;

    /// The viewer's role and the group's size, from its detail.
    void setGroup(ChatRole viewer, int memberCount);
    /// Applies the text once the typing pauses; an empty one at once.
    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void loadMore() { loadMoreTask(); }
    Q_INVOKABLE void retry();
    /// After an action, so that the found members show it too.
    void refreshSearch();

    Task<> loadMoreTask();

signals:
    void changed();

private:
    const ChatMembersEntry& source() const { return search_ ? **search_ : *members_; }
    void apply(const QString& query);
    void publish();

    QString chatId_;
    GroupMemberAction action_;
    ChatRole viewer_ = ChatRole::none;
    int memberCount_ = 0;
    Lease<ChatMembersEntry> members_;
    std::optional<Lease<ChatMembersEntry>> search_;
    QString query_;
    Timer searchPause_;
    bool loadingMore_ = false;
    ListModel<MemberRow> rows_{&MemberRow::id};
};

} // namespace jorvex
