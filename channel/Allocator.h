#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace jorvex::channel {

/// How many pools the C library's allocator may hand out memory from. Left alone, it gives each new thread
/// a pool of its own, up to eight for each processor, and keeps every pool with whatever stays allocated in
/// it; the media's threads, which come and go with every call, then spread what they leave over dozens of
/// them, and every video call left 4 to 6 MiB behind for good. With two, the process levels off.
inline constexpr int allocatorArenas = 2;

/// Bounds the allocator's pools, before any thread starts: the bound is taken up only while a handful of
/// them exist. The application's process calls it first. On Windows the C runtime's one heap serves every
/// thread, and nothing needs bounding.
inline void boundAllocatorArenas()
{
#ifdef __GLIBC__
    ::mallopt(M_ARENA_MAX, allocatorArenas);
#endif
}

} // namespace jorvex::channel
