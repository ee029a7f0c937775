#pragma once

namespace jorvex::host {

/// Settles the platform facilities for which Qt offers a choice of plug-ins. It finds all others (file
/// dialogs, drop target, image formats, TLS, input methods) by itself, when they are first used, and the
/// application loads the monitor of the network where it follows the network at all.
void registerHostPlugins();

} // namespace jorvex::host
