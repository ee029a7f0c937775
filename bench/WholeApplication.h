#pragma once

#include "bootstrap/JorvexApp.h"
#include "core/i18n/LanguageNotifier.h"
#include "host/channels/NativeChannels.h"
#include "support/host/Host.h"

#include <QQuickWindow>

#include <optional>

// The whole application, as the programs that measure it start it.
namespace jorvex::bench {

/// The product in a window of its own, in English, with the host's native channels and a fresh container,
/// shown at a phone's size until the bench resizes it.
class WholeApplication {
public:
    WholeApplication()
    {
        window.resize(430, 620);
        languageProvider().setLanguage(AppLanguage::en);
        app.emplace(channel::Embedding{window, messenger});
        window.show();
    }

    QQuickWindow window;

private:
    channel::Messenger messenger;
    const host::NativeChannels channels{window, messenger, hostDataFolder()};
    const Container container;
    std::optional<JorvexApp> app;
};

} // namespace jorvex::bench
