/*
 * Turns a chosen tone into a bundled file and plays it from memory, with a second try on the
 * kind's first tone when the chosen one fails.
 */
#include "core/services/sound/tones/AlertTones.h"

#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "core/utils/Log.h"

#include <QFile>

namespace jorvex {

Task<> playBundledAlert(AudioPlayer* player, QString asset)
{
    QFile file(asset);
    if (!file.open(QIODevice::ReadOnly))
        throw SoundError("No such tone: " + asset.toStdString());
    co_await player->play(file.readAll());
}

Task<> playAlertTone(AudioPlayer* player, AlertKind kind, SoundOption option,
                     std::function<bool()> stillWanted)
{
    const auto standIn = soundAsset(allowedTones(kind).first());
    const auto asset = option == SoundOption::device ? standIn : soundAsset(option);
    // The asset is empty for the option "none", which therefore ends here in silence.
    if (asset.isEmpty() || !stillWanted())
        co_return;
    try {
        co_return co_await playBundledAlert(player, asset);
    } catch (const SoundError&) {
        if (!stillWanted())
            co_return;
        if (asset == standIn)
            throw;
    }
    // Outside the handler, because C++ allows no co_await inside a catch block.
    co_await playBundledAlert(player, standIn);
}

Task<> windowsAlertFallback(const HostChannels* host)
{
    if (!(co_await host->invoke(channel::alertsChannel, "alert")).isSuccess())
        logLine("NotificationService") << "System sound unavailable";
}

} // namespace jorvex
