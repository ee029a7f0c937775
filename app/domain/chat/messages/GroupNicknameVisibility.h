#pragma once

#include "core/state/Family.h"

namespace jorvex {

class Preferences;

/// Whether a group's conversation shows its members' nicknames, for this user on this device.
class GroupNicknameVisibility : public QObject {
    Q_OBJECT

public:
    GroupNicknameVisibility(Preferences& preferences, const QString& userId, const QString& chatId);

    bool isVisible() const { return isVisible_; }
    /// Tells whether the value was stored; if not, the former one stays.
    bool change(bool visible);

signals:
    void changed();

private:
    Preferences& preferences_;
    /// Empty without a user or a chat.
    QString storageKey_;
    bool isVisible_ = true;
};

/// By chat id.
extern const Family<GroupNicknameVisibility> groupNicknameVisibility;

} // namespace jorvex
