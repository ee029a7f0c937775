#pragma once

#include <QObject>
#include <QUrl>

namespace jorvex {

/// Where a picture, a video, a voice note or a file comes from. The kind is decided once, where the text
/// enters the program, so that nothing a peer or the server sent can ever name a local file.
class MediaReference {
    Q_GADGET
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(bool isRemote READ isRemote)

public:
    enum class Kind { none, localFile, bytes, privateUpload, publicAddress };

    MediaReference() = default;

    /// A path or address from a peer or the server: an http(s) address on a host that serves the service's
    /// media, or none.
    static MediaReference remote(const QString& text);
    static MediaReference localFile(const QString& path);
    static MediaReference fromBytes(const QByteArray& bytes);
    /// A text that this client wrote itself, as in a message that is still being sent: an inline
    /// "data:image/" picture, a local path, or else the same as remote().
    static MediaReference own(const QString& text);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::none; }
    bool isPrivate() const { return kind_ == Kind::privateUpload; }
    bool isRemote() const { return isPrivate() || kind_ == Kind::publicAddress; }

    /// The full address of a remote reference, the path of a local file; otherwise empty.
    const QString& location() const { return location_; }
    const QByteArray& bytes() const { return bytes_; }

    /// The server's copy of a private still picture at a width of 480 or 1280; otherwise this reference.
    MediaReference variant(int width) const;

    bool operator==(const MediaReference&) const = default;

private:
    MediaReference(Kind kind, QString location, QByteArray bytes = {});

    Kind kind_ = Kind::none;
    QString location_;
    QByteArray bytes_;
};

inline constexpr int thumbnailVariantWidth = 480;
inline constexpr int fullVariantWidth = 1280;

/// The address of a private picture's width variant, or the reference unchanged where there is none.
QString mediaImageVariant(const QString& reference, int width);

/// Whether an address is http or https and has a host.
bool isWebAddress(const QUrl& url);
/// Whether the path holds a "." or ".." segment, however it is encoded.
bool hasDotSegments(const QUrl& url);

/// Whether a text has the shape of a local path: a drive path, or one leading slash outside "/uploads/".
bool isLocalChatMedia(const QString& text);

/// The lower-cased text after the last dot; the whole text when it has none.
QString extensionOf(const QString& path);

} // namespace jorvex
