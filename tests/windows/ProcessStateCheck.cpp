#include "Check.h"
#include "core/utils/platform/windows/ProcessState.h"

#include <windows.h>

using namespace jorvex::win32;

int main()
{
    CHECK(!processHasEnded(GetCurrentProcessId()));

    // A child that has ended, and whose last handle is closed, leaves its id to nobody.
    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    CHECK(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                         &startup, &child));
    WaitForSingleObject(child.hProcess, INFINITE);
    // While a handle holds it, it is still known, as ended.
    CHECK(processHasEnded(child.dwProcessId));
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CHECK(processHasEnded(child.dwProcessId));
    return failedChecks;
}
