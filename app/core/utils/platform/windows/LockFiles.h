#pragma once

namespace jorvex::win32 {

/// Removes the file if no process has it open, as a lock's holder keeps its lock file; false where one does,
/// or where the file cannot be removed. The file judged is the file removed: nobody can open it between.
bool removeFileThatNobodyHasOpen(const wchar_t* path);

} // namespace jorvex::win32
