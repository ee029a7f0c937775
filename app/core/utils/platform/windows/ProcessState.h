#pragma once

namespace jorvex::win32 {

/// Whether no process runs under that id any more; false when that cannot be told.
bool processHasEnded(unsigned long id);

} // namespace jorvex::win32
