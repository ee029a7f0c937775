#pragma once

#include "core/services/moments/Moment.h"
#include "core/utils/AccountPreferences.h"

namespace jorvex {

/// The posts of a search's reply: its data is the list itself, or a map whose "list" is the list. Any other
/// shape holds none; a "list" that is no list, or a row that is no object, throws.
QList<Moment> momentSearchResults(const Json& data);

/// The six searches that the page suggests, in the interface language.
QStringList trendingMomentSearches();

/// The account's latest searches on this device, newest first, each once.
class MomentSearchHistory {
public:
    static constexpr int capacity = 10;

    explicit MomentSearchHistory(AccountPreferences& preferences) : preferences_(preferences) {}

    QStringList entries() const;
    void add(const QString& keyword);
    void clear();

private:
    AccountPreferences& preferences_;
};

} // namespace jorvex
