#pragma once

#include "core/secrets/platform/linux/KeySealer.h"

namespace jorvex {

/// The keyring of the user's desktop session: the Secret Service or KWallet.
class DesktopKeyring : public Keyring {
public:
    Task<std::optional<QByteArray>> read() override;
    Task<bool> write(QByteArray key) override;
};

} // namespace jorvex
