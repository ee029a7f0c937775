#pragma once

#include <QImage>

// What the libraries that are loaded on first use export. Each leaves its result empty when it fails, and
// may run on several threads at once.
extern "C" {

/// media.so: the video's frame at the position, upright, and shrunk to fit the longest side.
Q_DECL_EXPORT void jorvex_video_frame(QIODevice& video, qint64 positionMs, int longestSide, QImage& frame);
/// media.so: the recording as a WAV file of 16-bit PCM with a 44-byte header.
Q_DECL_EXPORT void jorvex_decode_voice(QIODevice& recording, QByteArray& wav);
/// ocr.so: the picture's Chinese and English text in UTF-8, its lines separated by line feeds.
Q_DECL_EXPORT void jorvex_recognize_text(const QImage& picture, QByteArray& text);
}
