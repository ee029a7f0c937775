#pragma once

#include "core/services/moments/Moment.h"
#include "core/utils/AccountPreferences.h"

namespace jorvex {

/// Which received likes and comments the user has seen, or cleared away, on this device. Each kind keeps the
/// highest id marked, so a mark covers every older notice of its kind, also one the server no longer
/// lists. Nothing of it reaches the server.
class MomentReceipts {
public:
    explicit MomentReceipts(AccountPreferences& preferences) : preferences_(preferences) {}

    bool unread(const MomentNotice& notice) const { return !contains("read", notice) && !hidden(notice); }
    bool hidden(const MomentNotice& notice) const { return contains("hidden", notice); }
    /// Whether the marks could be stored; a mark never goes down.
    bool markRead(const QList<MomentNotice>& notices) { return record("read", notices); }
    bool hide(const QList<MomentNotice>& notices) { return record("hidden", notices); }

private:
    static QString key(const QString& state, const MomentNotice& notice);
    bool contains(const QString& state, const MomentNotice& notice) const;
    bool record(const QString& state, const QList<MomentNotice>& notices);

    AccountPreferences& preferences_;
};

} // namespace jorvex
