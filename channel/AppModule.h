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

/// The one symbol that the module exports. The caller owns the result.
using AppEntry = AppModule* (*)(const Embedding&);
inline constexpr char appEntryName[] = "jorvex_app_main";

} // namespace jorvex::channel
