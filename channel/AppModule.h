#pragma once

#include "channel/Messenger.h"

#include <QStringList>

class QQuickWindow;

namespace jorvex::channel {

/// What the host lends to the application module. All of it outlives the module.
struct Embedding {
    QQuickWindow& window;
    Messenger& messenger;
    QStringList arguments;
    bool systemIsDark = false;
};

/// The running application module, as the host sees it. Destroying it stops the application.
class AppModule {
public:
    virtual ~AppModule() = default;
    virtual void setSystemDark(bool dark) = 0;
    /// The process is asked to end, as by SIGTERM: the application ends as its own way out ends it.
    virtual void quit() = 0;
};

/// The module's entry. The caller owns the result.
using AppEntry = AppModule* (*)(const Embedding&);
inline constexpr char appEntryName[] = "jorvex_app_main";

/// Whether this process may run on its profile, which the module decides before the host makes its window.
enum class ProfileClaim : int {
    held,
    /// The program that holds the profile shows its window, and this one ends at once.
    shownByItsHolder,
    /// A program that this one cannot reach, or that does not answer, holds it, which the module has told the
    /// user; this one ends with a failure.
    heldElsewhere,
};
/// The module's other entry, which the host calls first. A module without it claims nothing.
using ClaimEntry = ProfileClaim (*)();
inline constexpr char claimEntryName[] = "jorvex_app_claim_profile";

} // namespace jorvex::channel
