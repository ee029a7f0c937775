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

    // The process that serves a pipe, as its client sees it.
    const wchar_t* pipeName = L"\\\\.\\pipe\\jorvex-process-state-check";
    const HANDLE server = CreateNamedPipeW(pipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0, nullptr);
    CHECK(server != INVALID_HANDLE_VALUE);
    const HANDLE client =
        CreateFileW(pipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(client != INVALID_HANDLE_VALUE);
    CHECK(pipeServerProcessId(client) == GetCurrentProcessId());
    CHECK(pipeServerProcessId(INVALID_HANDLE_VALUE) == 0);
    CloseHandle(client);
    CloseHandle(server);
    return failedChecks;
}
