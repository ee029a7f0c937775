#pragma once

#include "core/router/PageState.h"
#include "shared/people/picker/PeoplePicker.h"

namespace jorvex {

/// Whether a search finds the member, by nickname (the login name without one) or by login name.
bool meetingInviteMatches(const QString& nickname, const QString& username, const QString& search);
/// The line under a candidate's name: the login name, unless it has none fit to show.
QString meetingInviteUsernameLine(const QString& username);

/// The sheet in which the host picks group members to invite. Argument "candidates": maps with "id",
/// "nickname", "username" and "avatar". It closes with the chosen ids in the order they were chosen, an empty
/// list for "Skip", or nothing when cancelled.
class MeetingInviteSheetState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "candidates")
    QML_ELEMENT
    Q_PROPERTY(jorvex::PeoplePicker* picker READ picker CONSTANT)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY changed)
    Q_PROPERTY(int matchCount MEMBER matchCount_ NOTIFY changed)

public:
    PeoplePicker* picker() { return &picker_; }
    int candidateCount() const { return int(candidates_.size()); }

    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void toggle(const QString& id) { picker_.toggle(id); }
    Q_INVOKABLE void invite() { close(picker_.selectedIds()); }
    Q_INVOKABLE void skip() { close(QStringList()); }

private:
    void start() override;
    void list();

    QVariantList candidates_;
    QString search_;
    int matchCount_ = 0;
    PeoplePicker picker_;
};

} // namespace jorvex
