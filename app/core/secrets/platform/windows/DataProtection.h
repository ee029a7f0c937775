#pragma once

#include <optional>
#include <string>

namespace jorvex::win32 {

/// DPAPI, bound to the Windows account. Neither call ever shows a prompt.
std::optional<std::string> protectForUser(const std::string& plain);
std::optional<std::string> unprotectForUser(const std::string& sealed);

} // namespace jorvex::win32
