#include "core/utils/platform/windows/ProcessState.h"

#include <windows.h>

namespace jorvex::win32 {

bool processHasEnded(unsigned long id)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    // A process that this user may not open still runs.
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

unsigned long pipeServerProcessId(void* pipe)
{
    ULONG id = 0;
    return GetNamedPipeServerProcessId(static_cast<HANDLE>(pipe), &id) ? id : 0;
}

} // namespace jorvex::win32
