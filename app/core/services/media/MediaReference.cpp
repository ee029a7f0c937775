/*
 * Sorts texts and bytes into media references and rewrites private picture addresses to ask for a
 * scaled copy. Text from outside goes through remote(), which never yields a local file, while
 * own() also accepts inline pictures and local paths. Input that does not qualify becomes an empty
 * reference instead of an error.
 */
#include "core/services/media/MediaReference.h"

#include "core/network/ApiConfig.h"
#include "core/services/media/PrivateMedia.h"

namespace jorvex {

MediaReference::MediaReference(Kind kind, QString location, QByteArray bytes)
    : kind_(kind), location_(std::move(location)), bytes_(std::move(bytes))
{
}

// The checks run on the completed address, not on the raw text, so a relative path is judged by
// the host it ends up on.
MediaReference MediaReference::remote(const QString& text)
{
    const auto address = ApiConfig::getMediaUrl(text);
    const QUrl url(address);
    if (!isWebAddress(url) || hasDotSegments(url) || !ApiConfig::isMediaSource(url))
        return {};
    return {PrivateMedia::isProtected(address) ? Kind::privateUpload : Kind::publicAddress, address};
}

MediaReference MediaReference::localFile(const QString& path)
{
    return path.isEmpty() ? MediaReference() : MediaReference(Kind::localFile, path);
}

MediaReference MediaReference::fromBytes(const QByteArray& bytes)
{
    return bytes.isEmpty() ? MediaReference() : MediaReference(Kind::bytes, {}, bytes);
}

MediaReference MediaReference::own(const QString& text)
{
    const auto trimmed = text.trimmed();
    if (trimmed.startsWith("data:image/")) {
        const auto comma = trimmed.indexOf(',');
        // Percent-decoding comes first because base64 characters such as "+" and "/" may arrive
        // escaped. Without a comma the result is dropped below.
        const auto content = QByteArray::fromPercentEncoding(QStringView(trimmed).mid(comma + 1).toUtf8());
        const bool isBase64 = QStringView(trimmed).left(comma).endsWith(u";base64");
        return comma < 0 ? MediaReference() : fromBytes(isBase64 ? QByteArray::fromBase64(content) : content);
    }
    return isLocalChatMedia(trimmed) ? localFile(trimmed) : remote(trimmed);
}

MediaReference MediaReference::variant(int width) const
{
    return isPrivate() ? MediaReference(kind_, mediaImageVariant(location_, width)) : *this;
}

QString mediaImageVariant(const QString& reference, int width)
{
    static const QStringList unscaled{"gif", "webp", "heic", "heif", "avif"};
    if ((width != thumbnailVariantWidth && width != fullVariantWidth) ||
        !PrivateMedia::isProtected(reference))
        return reference;

    QUrl url(ApiConfig::getMediaUrl(reference));
    const auto path = url.path();
    const bool isImage = path.startsWith("/uploads/images/") || path.startsWith("/uploads/self/images/");
    const auto wanted = "w=" + QString::number(width);
    auto parameters = url.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts);
    if (!isImage || unscaled.contains(extensionOf(path)) || parameters.contains(wanted))
        return reference;

    // An old width is replaced and other parameters keep their order: "w=480&x=1" at 1280 becomes
    // "x=1&w=1280".
    parameters.removeIf([](const QString& parameter) { return parameter.section('=', 0, 0) == "w"; });
    url.setQuery((parameters << wanted).join('&'));
    return url.toString(QUrl::FullyEncoded);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
}

bool hasDotSegments(const QUrl& url)
{
    static const QRegularExpression dotSegment(R"((^|[/\\])\.\.?($|[/\\;]))");
    // Every proxy on the way may decode the path once more.
    auto path = url.path(QUrl::FullyEncoded).toUtf8();
    // Decodes until nothing changes, so "%252e%252e" becomes "%2e%2e" and then "..". Each change
    // shortens the path, so the loop ends.
    for (QByteArray previous; path != previous;)
        previous = std::exchange(path, QByteArray::fromPercentEncoding(path));
    // Latin-1 maps each byte to one character, so bytes that are not valid UTF-8 cannot disturb
    // the match.
    return QString::fromLatin1(path).contains(dotSegment);
}

bool isLocalChatMedia(const QString& text)
{
    // Accepts "/home/a.png" and "C:\a.png", but not "//host/a.png" or "/uploads/a.png", which
    // own() then treats as remote.
    static const QRegularExpression local(R"(^(/(?![/\\]|uploads/)|[A-Za-z]:[\\/]))");
    return text.contains(local);
}

QString extensionOf(const QString& path)
{
    return path.section('.', -1).toLower();
}

} // namespace jorvex
