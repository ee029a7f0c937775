#pragma once

#include "domain/call/CallState.h"

// What the call screens say about a call, from its state alone.
namespace jorvex {

/// The status line under the peer.
QString callStatusText(CallState state, CallConnectionStatus status);
QString connectionStatusText(CallConnectionStatus status);

/// The route that plays the call: the one reported, else the loudspeaker or the earpiece.
AudioRouteType effectiveAudioRoute(std::optional<AudioRouteType> reported, bool speakerOn);
/// A route that the system chose: headsets and sound cards.
bool isExternalAudioRoute(std::optional<AudioRouteType> reported);
QString audioRouteLabel(AudioRouteType route, bool shortForm = false);
QString audioRouteIcon(AudioRouteType route);

} // namespace jorvex
