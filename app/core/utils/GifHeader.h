/*
 * Tells GIF data by its six-byte signature; shorter input gives false.
 */
#pragma once

#include <QByteArrayView>

namespace jorvex {

inline bool hasGifHeader(QByteArrayView bytes)
{
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

} // namespace jorvex
