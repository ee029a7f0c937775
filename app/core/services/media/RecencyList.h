#pragma once

#include <QUrl>

#include <algorithm>
#include <deque>
#include <optional>

namespace jorvex {

/// A few values by address, the oldest first.
template <class T>
class RecencyList {
public:
    using Entry = std::pair<QUrl, T>;

    std::optional<T> find(const QUrl& uri) const
    {
        const auto entry = std::ranges::find(entries_, uri, &Entry::first);
        return entry == entries_.end() ? std::nullopt : std::optional(entry->second);
    }

    std::optional<T> take(const QUrl& uri)
    {
        auto value = find(uri);
        std::erase_if(entries_, [&](const Entry& entry) { return entry.first == uri; });
        return value;
    }

    /// Stores the value as the newest, and drops the oldest when that makes one too many.
    void put(const QUrl& uri, T value, size_t capacity)
    {
        take(uri);
        entries_.emplace_back(uri, std::move(value));
        if (entries_.size() > capacity)
            dropOldest();
    }

    void dropOldest() { entries_.pop_front(); }
    const std::deque<Entry>& entries() const { return entries_; }

private:
    std::deque<Entry> entries_;
};

} // namespace jorvex
