#pragma once

#include "core/services/media/MediaReference.h"
#include "core/utils/Text.h"

#include <QQmlEngine>
#include <QSize>

namespace jorvex {

struct SystemSettings;

enum class DraftKind { image, video, file };

/// One attachment that waits in the composer: a picture in memory, or a local file of any kind.
struct PendingImage {
    Q_GADGET
    QML_VALUE_TYPE(pendingImage)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(bool isFile READ isFile CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(jorvex::MediaReference source READ source CONSTANT)

public:
    QString key = newUuid();
    DraftKind kind = DraftKind::image;
    /// A GIF is sent unchanged, so that it still plays.
    bool isGif = false;
    QByteArray bytes;
    QString path;
    QSize size;
    QString fileName;

    /// A picture in memory, named `stem` with the extension that its content calls for.
    static PendingImage fromBytes(const QByteArray& bytes, const QString& stem);
    static PendingImage fromFile(const QString& path, bool hasGifContent);

    bool isVideo() const { return kind == DraftKind::video; }
    bool isFile() const { return kind == DraftKind::file; }
    MediaReference source() const;

    bool operator==(const PendingImage&) const = default;
};

/// The most bytes that the server takes of that kind.
qint64 sizeLimit(DraftKind kind, const SystemSettings& settings);
/// "image", "video" or "file" in the interface language.
QString kindWord(DraftKind kind);
/// Whether the size is within the limit; when it is not, a dialog says so.
bool checkFileSize(qint64 size, qint64 limit, const QString& kind);

} // namespace jorvex
