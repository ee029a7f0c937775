#include "core/utils/platform/windows/LockFiles.h"

#include <windows.h>

namespace jorvex::win32 {

bool removeFileThatNobodyHasOpen(const wchar_t* path)
{
    // Shared with nobody, the file opens only where no other handle is open on it, and no other can open
    // until this one closes, which removes it.
    const HANDLE file = CreateFileW(path, DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace jorvex::win32
