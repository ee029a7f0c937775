#pragma once

#include <QImage>

/// Draws the text's QR code with one pixel a module and no quiet zone; null when the text does not fit one.
extern "C" Q_DECL_EXPORT void jorvex_encode_qr(const QString& text, QImage& modules);
