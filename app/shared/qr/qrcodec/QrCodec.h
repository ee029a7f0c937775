#pragma once

#include <QImage>
#include <QStringList>

/// Draws the text's QR code with one pixel a module and no quiet zone; null when the text does not fit one.
extern "C" Q_DECL_EXPORT void jorvex_encode_qr(const QString& text, QImage& modules);

/// Reads every QR code in the picture, in the order in which they are found; empty when there is none.
extern "C" Q_DECL_EXPORT void jorvex_decode_qr(const QImage& picture, QStringList& texts);
