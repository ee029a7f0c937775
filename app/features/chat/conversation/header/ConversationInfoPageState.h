#pragma once

#include "core/router/PageState.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// The switches and actions of a private chat or the self chat. What leads elsewhere closes the sheet with
/// "profile", "createGroup", "settings", "search" or "clear".
class ConversationInfoPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,name,avatar")
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    /// The one that the inbox uses, so that a default avatar keeps its colours.
    Q_PROPERTY(QString avatarSeed READ avatarSeed NOTIFY changed)
    /// Empty for the self chat, and while the other user is not known.
    Q_PROPERTY(QString peerId READ peerId NOTIFY changed)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY changed)
    Q_PROPERTY(bool isContact READ isContact NOTIFY changed)
    Q_PROPERTY(QString remark READ remark NOTIFY changed)
    /// Without an inbox row there is nothing to pin or mute.
    Q_PROPERTY(bool hasRow READ hasRow NOTIFY changed)
    Q_PROPERTY(bool pinned READ isPinned NOTIFY changed)
    Q_PROPERTY(bool muted READ isMuted NOTIFY changed)

public:
    QString name() { return chat().title(); }
    QString avatar() { return chat().avatar(); }
    QString avatarSeed() { return hasRow() ? chat().row()->peerUserId : peerId(); }
    QString peerId() { return isSelf() ? QString() : chat().peerId(); }
    bool isSelf() { return chat().isSelf(); }
    bool isContact() { return !isSelf() && chat().contact(); }
    QString remark() { return isContact() ? chat().contact()->remark : QString(); }
    bool hasRow() { return chat().row() != nullptr; }
    bool isPinned() { return hasRow() && chat().row()->isPinned; }
    bool isMuted() { return hasRow() && chat().row()->isMuted; }

    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void editRemark();
    Q_INVOKABLE void report();

private:
    ConversationContext& chat();
    Task<> editConversationRemark(ContactItem contact);

    std::optional<ConversationContext> chat_;
};

} // namespace jorvex
