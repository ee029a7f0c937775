#pragma once

#include <cstdint>

namespace jorvex::host {

inline constexpr int unreadOverlaySize = 16;

/// One pixel of the unread dot, a red disc in a white ring, as ARGB; 0 outside it.
constexpr std::uint32_t unreadOverlayPixel(int x, int y)
{
    // In half pixels, so that the centre lies on a whole number.
    constexpr int outerRadius = unreadOverlaySize - 1;
    constexpr int innerRadius = outerRadius - 2;
    const int dx = 2 * x - outerRadius;
    const int dy = 2 * y - outerRadius;
    const int distanceSquared = dx * dx + dy * dy;
    if (distanceSquared > outerRadius * outerRadius)
        return 0;
    return distanceSquared <= innerRadius * innerRadius ? 0xFFFF3434 : 0xFFFFFFFF;
}

} // namespace jorvex::host
