#pragma once

#include "core/router/DesktopSelection.h"
#include "core/services/session/SystemSettings.h"

// What the rail, the shortcuts, the tray and the hosted pages ask of the home shell.
namespace jorvex {

void handleNewChat(DesktopSelection& selection);
void handleSearch(DesktopSelection& selection);
void openSettingsPanel(DesktopSelection& selection, DesktopPanelType type, const QString& id);
/// Opens the inbox row below the open one (+1) or above it (-1), wrapping around.
void stepChat(DesktopSelection& selection, int delta);

bool isDestinationShown(DesktopDestination destination, const SystemSettings& settings);

/// The list pane's width beside the rail, out of the width left there. The timeline's waterfall takes two
/// columns where they fit and a post's panel still fits beside them; every other list, and the timeline
/// where they do not fit, keeps the usual narrow pane.
qreal listPaneWidth(DesktopDestination destination, qreal available);

} // namespace jorvex
