#pragma once

#include "core/router/PageState.h"
#include "domain/chat/list/ChatEntries.h"
#include "features/profile/room/GroupMemberList.h"

namespace jorvex {

/// Whether a subscriber's nickname or user name holds the query, which is lower case and kept as typed.
bool subscriberMatches(const ChatMember& member, const QString& query);

/// The first page of a channel's subscribers, which its owner and admins look through by nickname or user
/// name; a row opens the subscriber's profile. Argument: "chatId".
class ChannelSubscribersPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)

public:
    ListModel<MemberRow>* rows() { return &rows_; }
    bool isSearching() const { return !query_.isEmpty(); }

    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void retry() { (*members_)->invalidate(); }
    Q_INVOKABLE void open(const QString& userId);

private:
    void start() override;
    void publish();

    std::optional<Lease<ChatMembersEntry>> members_;
    QString query_;
    ListModel<MemberRow> rows_{&MemberRow::id};
};

} // namespace jorvex
