#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace jorvex::host {

/// The slow native services. Each blocks its thread, and yields no bytes when it fails.
class Jobs {
public:
    /// The folder holds media.so and ocr.so.
    explicit Jobs(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

    /// A small JPEG of a local picture or video; of a video's first moments unless a position is given.
    QByteArray thumbnailOrVideoFrame(const QString& path,
                                     std::optional<std::chrono::milliseconds> position) const;
    QByteArray decodeVoiceToWav(QByteArray recording) const;
    QByteArray recognizeText(QByteArray image) const;

private:
    template <class Function>
    Function* load(const QString& library, const char* name) const;

    QString dataFolder_;
};

} // namespace jorvex::host
