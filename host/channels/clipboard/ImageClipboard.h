#pragma once

#include "host/platform/Desktop.h"

#include <QVariantMap>

namespace jorvex::host {

/// The clipboard's picture as an image file: unchanged where another program put one there or the user
/// copied one, else a PNG of its bitmap. Empty when it holds nothing usable.
QByteArray readClipboardImage(const Desktop& desktop);

/// Takes "width", "height", "rgba", "png" and optionally "gif". With anything amiss it leaves the clipboard
/// alone and returns false.
bool writeClipboardImage(const QVariantMap& picture);

} // namespace jorvex::host
