#pragma once

#include "host/channels/NativeChannels.h"
#include "support/Testing.h"

#include <QPoint>

namespace jorvex {

/// The built executable's folder "data", with the libraries that worker jobs load.
QString hostDataFolder();

/// Runs another program to its end while this one keeps handling events, and returns what it printed.
/// The test fails if the program does.
QByteArray runProgram(const QString& program, const QStringList& arguments);

/// Real input on the test's own X server (scripts/with-desktop --display), as words for xdotool such as
/// "mousedown 1 mousemove 40 30 mouseup 1".
void xdotool(const QString& commands);
/// Moves the real pointer to a physical pixel of the screen.
void movePointer(QPoint point);

} // namespace jorvex
