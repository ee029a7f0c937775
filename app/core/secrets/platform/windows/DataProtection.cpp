/*
 * Passes a string through a DPAPI call and copies the result out of the buffer that Windows
 * allocates.
 */
#include "core/secrets/platform/windows/DataProtection.h"

#include <windows.h>

#include <wincrypt.h>

namespace jorvex::win32 {

namespace {

// Takes the bytes by value because DATA_BLOB wants a mutable pointer. Both DPAPI functions fit, as
// the arguments in which their signatures differ are null.
template <class Transform>
std::optional<std::string> transformed(std::string bytes, Transform transform)
{
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
    DATA_BLOB output{};
    if (!transform(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return std::nullopt;
    std::string result(reinterpret_cast<const char*>(output.pbData), output.cbData);
    // After unprotecting, this buffer holds the plain text, so it is wiped before it is freed.
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return result;
}

} // namespace

std::optional<std::string> protectForUser(const std::string& plain)
{
    return transformed(plain, CryptProtectData);
}

std::optional<std::string> unprotectForUser(const std::string& sealed)
{
    return transformed(sealed, CryptUnprotectData);
}

} // namespace jorvex::win32
