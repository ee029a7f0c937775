#pragma once

#include <cstdio>

// The programs in this folder try the Win32 sides under Wine (scripts/check-windows), where there is no
// test library. Each ends with `return failedChecks`.
inline int failedChecks = 0;

#define CHECK(condition)                                                                                     \
    ((condition) ? void()                                                                                    \
                 : void((++failedChecks, std::printf("%s:%d: %s\n", __FILE__, __LINE__, #condition))))
