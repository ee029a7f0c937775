#include "Check.h"
#include "core/utils/platform/windows/LockFiles.h"

#include <windows.h>

using namespace jorvex::win32;

namespace {

HANDLE createLock(const wchar_t* path)
{
    // As the toolkit holds its lock file: open, and shared only for reading.
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int main()
{
    wchar_t folder[MAX_PATH];
    CHECK(GetTempPathW(MAX_PATH, folder) > 0);
    wchar_t path[MAX_PATH];
    CHECK(GetTempFileNameW(folder, L"lck", 0, path) != 0);
    DeleteFileW(path);

    // A lock that its holder keeps open stays.
    const HANDLE held = createLock(path);
    CHECK(held != INVALID_HANDLE_VALUE);
    CHECK(!removeFileThatNobodyHasOpen(path));
    CHECK(exists(path));
    // Left, empty, by a power cut or a process that ended: taken over.
    CloseHandle(held);
    CHECK(exists(path));
    CHECK(removeFileThatNobodyHasOpen(path));
    CHECK(!exists(path));
    CHECK(!removeFileThatNobodyHasOpen(path));

    return failedChecks;
}
