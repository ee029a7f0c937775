#pragma once

#include "tools/devserver/Backend.h"

// Pictures for the demo data. They are drawn here, without text, so they need neither files nor fonts.
namespace jorvex::devserver {

/// A portrait whose looks follow from the number. Returns the path of the upload.
QString storeDemoPortrait(Backend& backend, int number);
/// What a receiving code of a payment service looks like; it holds nothing to read.
QString storeDemoReceivingCode(Backend& backend);
/// Hills under a sky of this hue, kept in an upload folder such as "avatars" or "images".
QString storeDemoLandscape(Backend& backend, const QString& folder, QSize size, int hue);

} // namespace jorvex::devserver
