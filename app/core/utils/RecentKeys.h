#pragma once

#include <QSet>

#include <deque>

namespace jorvex {

/// Remembers the newest keys up to a limit, to tell a repeat from a first sighting.
template <class Key>
class RecentKeys {
public:
    explicit RecentKeys(qsizetype limit) : limit_(limit) {}

    /// True when the key is new. A repeat does not make a key any younger.
    bool remember(const Key& key)
    {
        if (keys_.contains(key))
            return false;
        keys_.insert(key);
        order_.push_back(key);
        if (keys_.size() > limit_) {
            keys_.remove(order_.front());
            order_.pop_front();
        }
        return true;
    }

private:
    qsizetype limit_;
    QSet<Key> keys_;
    std::deque<Key> order_;
};

} // namespace jorvex
