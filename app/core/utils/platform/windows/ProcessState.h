#pragma once

namespace jorvex::win32 {

/// Whether no process runs under that id any more; false when that cannot be told.
bool processHasEnded(unsigned long id);
/// The id of the process that serves the named pipe whose client end this is; 0 when that cannot be told.
unsigned long pipeServerProcessId(void* pipe);

} // namespace jorvex::win32
