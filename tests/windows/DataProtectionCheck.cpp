#include "Check.h"
#include "core/secrets/platform/windows/DataProtection.h"

using namespace jorvex::win32;

int main()
{
    const std::string secret("a token\0with a zero", 19);
    auto sealed = protectForUser(secret).value_or("");
    CHECK(sealed.size() > secret.size());
    CHECK(sealed.find("a token") == std::string::npos);
    CHECK(unprotectForUser(sealed) == secret);

    CHECK(!unprotectForUser(sealed.substr(0, sealed.size() / 2)));
    CHECK(!unprotectForUser("never sealed"));
    return failedChecks;
}
