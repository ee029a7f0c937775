#pragma once

#include "core/router/Router.h"

namespace jorvex {

/// A page in the settings frame of the content pane. The child is shown embedded, whatever it is: a page
/// that nobody registered is the not-found view, inside the frame.
Page desktopSettingsPanel(const QString& titleKey, Page child, const QString& identity);
/// The same with a title that the text table lacks, in Simplified Chinese, Traditional Chinese and English.
Page desktopSettingsPanel(const QStringList& titleTexts, Page child, const QString& identity);

/// The panels of the Me menu, of the settings and of the group and channel editors: each frames the page of
/// its address.
void addSettingsPanels(Router& router);

} // namespace jorvex
