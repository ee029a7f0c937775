#pragma once

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace jorvex {

/// Adds an unread count to a total of them. A count below 1, which a server can send, adds nothing, and the
/// total stops at the largest int instead of wrapping round to a negative number.
constexpr int addUnread(int total, qint64 count)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    return int(std::min(std::max<qint64>(total, 0) + std::clamp<qint64>(count, 0, largest), largest));
}

/// A conversation's unread count after `added` more; it never wraps round.
constexpr int grownUnread(int count, int added)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    return int(std::clamp<qint64>(qint64(count) + added, std::numeric_limits<int>::min(), largest));
}

} // namespace jorvex
