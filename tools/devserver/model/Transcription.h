#pragma once

#include <QString>

namespace jorvex::devserver {

/// This server recognises no speech. It refuses to transcribe unless it has been given a text to answer.
struct Transcription {
    static constexpr auto section = "transcription";

    QString text;
    /// How many more requests are answered as pending first.
    int pendingAnswers = 0;
};

} // namespace jorvex::devserver
