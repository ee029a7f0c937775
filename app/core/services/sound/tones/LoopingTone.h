#pragma once

#include "core/services/sound/AudioPlayer.h"

#include <QObject>

#include <functional>

namespace jorvex {

/// A tone that starts again whenever it ends, from its construction for as long as it lives: a ringing
/// call's ringtone, or the ringback that a caller hears.
class LoopingTone : public QObject {
public:
    /// Plays one round of the tone on the player while it is still wanted; throws SoundError.
    using Round = std::function<Task<>(AudioPlayer* player, std::function<bool()> stillWanted)>;
    /// What is heard in place of a round that could not be played.
    using Substitute = std::function<Task<>()>;

    LoopingTone(const char* logComponent, Round round, Substitute substitute = {});

private:
    Task<> play();

    AudioPlayer player_;
    const char* logComponent_;
    Round round_;
    Substitute substitute_;
};

} // namespace jorvex
