#pragma once

#include "core/async/Task.h"
#include "core/router/Router.h"
#include "domain/chat/messages/GroupNicknameVisibility.h"
#include "features/profile/sections/HistoryClearing.h"

namespace jorvex {

/// What a member sets for a group on their own: the nickname in it, whether members' group nicknames show
/// on this device, the conversation's looks on this device, and clearing their own history.
class GroupOwnSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Settings belong to page states")
    Q_PROPERTY(bool showsMemberNames READ showsMemberNames NOTIFY changed)

public:
    GroupOwnSettings(QString groupId, QObject* parent);

    bool showsMemberNames() const { return nicknames_->isVisible(); }

    /// The switch says when the value could not be stored, and shows the one that stayed.
    Q_INVOKABLE void toggleMemberNames();
    /// Over the whole window, also from the home shell's panel.
    Q_INVOKABLE void chooseBackground();
    Task<> editNickname(QString current);
    Task<> clearHistory();

signals:
    void changed();

private:
    QString groupId_;
    Lease<GroupNicknameVisibility> nicknames_;
    HistoryClearing* clearing_;
};

} // namespace jorvex
