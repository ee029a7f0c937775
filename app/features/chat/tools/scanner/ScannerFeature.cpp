/*
 * Ties the path "/scan" to the scanner's QML page.
 */
#include "core/router/Features.h"

namespace jorvex {

void registerScannerFeature(Features& features)
{
    features.router.add("/scan", Page{"Jorvex.Scanner/QRScannerPage"});
}

} // namespace jorvex
