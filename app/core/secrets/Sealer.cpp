/*
 * Chooses at compile time how secrets are sealed: through the system's per-user data protection on
 * Windows, and elsewhere with a key sealer that is given a key file and, as a rule, the desktop
 * keyring.
 */
#include "core/secrets/Sealer.h"

#ifdef Q_OS_WIN
#include "core/secrets/platform/windows/DataProtection.h"
#else
#include "core/secrets/platform/linux/DesktopKeyring.h"
#include "core/secrets/platform/linux/KeySealer.h"
#endif

namespace jorvex {

#ifdef Q_OS_WIN

namespace {

class DpapiSealer : public Sealer {
public:
    // There is no key to obtain here, so the task is ready at once, whether or not sealed data
    // exists.
    Task<> unlock(bool) override { return readyTask(); }
    std::optional<QByteArray> seal(const QByteArray& plain) const override
    {
        return asBytes(win32::protectForUser(plain.toStdString()));
    }
    std::optional<QByteArray> unseal(const QByteArray& sealed) const override
    {
        return asBytes(win32::unprotectForUser(sealed.toStdString()));
    }

private:
    static std::optional<QByteArray> asBytes(const std::optional<std::string>& bytes)
    {
        // A failure stays an empty optional, distinct from an empty byte array that was sealed or
        // unsealed successfully.
        return bytes ? std::optional(QByteArray::fromStdString(*bytes)) : std::nullopt;
    }
};

} // namespace

std::unique_ptr<Sealer> makePlatformSealer(const QString&)
{
    return std::make_unique<DpapiSealer>();
}

#else

std::unique_ptr<Sealer> makePlatformSealer(const QString& folder)
{
    // A profile folder is self-contained: deleting it must leave nothing behind in the keyring.
    const bool selfContained = !qEnvironmentVariableIsEmpty("JORVEX_PROFILE_DIR");
    // A variable that is unset or empty counts as no profile folder, and the keyring is used.
    return std::make_unique<KeySealer>(folder + "/secrets.key",
                                       selfContained ? nullptr : std::make_unique<DesktopKeyring>());
}

#endif

} // namespace jorvex
