/*
 * Downloads public pictures, trying a short cut for avatars first. For an avatar under the API
 * origin, get asks cosTicket where a copy lies and lets image download and verify it. A missing
 * ticket or an exception on that route leads to the picture's own address, so the short cut can
 * delay a picture but not make it fail.
 */
#include "core/services/media/images/PublicImageService.h"

#include "core/async/Await.h"
#include "core/network/ApiConfig.h"
#include "core/services/media/MediaReference.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Json.h"

#include <QCryptographicHash>

namespace jorvex {
namespace {

// Short deadlines on both requests limit what a failed short cut costs before the ordinary
// download starts.
constexpr Duration ticketDeadline = 1200ms;
constexpr Duration copyDeadline = 3s;
constexpr qint64 ticketLimit = 64 * KiB;
constexpr qint64 copyLimit = 5 * MiB;
constexpr qint64 pictureLimit = 64 * MiB;

/// The file name of an avatar that the distribution host may hold a copy of; empty for any other address.
QString distributedAvatarName(const QString& url)
{
    // The match must cover the whole path: "/uploads/avatars/a1/avatar_12_34.png" gives
    // "avatar_12_34.png", without its folders, while a query after the extension gives an empty
    // name. Only the stem ignores case, so "avatar_12_34.PNG" is not matched.
    static const QRegularExpression avatarPath(
        R"(\A/uploads/avatars/(?:[\w-]+/)*((?i:avatar_\d+_\d+(?:_[a-f0-9]{8})?)\.(?:png|jpe?g|webp|gif))\z)");
    const auto origin = ApiConfig::origin();
    return url.startsWith(origin) ? avatarPath.match(url.mid(origin.size())).captured(1) : QString();
}

} // namespace

Task<QByteArray> PublicImageService::get(QString url, MediaHeaders headers)
{
    if (!isWebAddress(QUrl(url)))
        throw MediaError(MediaError::Kind::format, "Expected a web address");

    // A caller with headers of its own, such as those that ask for a fresh picture, goes straight
    // to the address, since the copy's request would not carry them.
    if (const auto name = distributedAvatarName(url); headers.isEmpty() && !name.isEmpty()) {
        try {
            if (const auto ticket = co_await cosTicket(name))
                co_return co_await image(*ticket);
        } catch (const std::exception&) {
            // The copy is only a short cut.
        }
    }
    const auto response = co_await openMedia(
        &network_, {.url = url, .headers = headers, .accepted = {200}, .followRedirects = true});
    co_return co_await response->readAll(pictureLimit);
}

Task<std::optional<DistributionTicket>> PublicImageService::cosTicket(QString fileName)
{
    static const QRegularExpression digest(R"(\A[0-9a-f]{64}\z)");
    const auto response =
        co_await openMedia(&network_, {.url = ApiConfig::baseUrl() + "/app/distribution/avatars/" + fileName,
                                       .accepted = {200},
                                       .deadline = ticketDeadline});
    const auto answer = Json::parse(co_await response->readAll(ticketLimit));
    const auto sha = answer["sha256"].string();
    const auto url = answer["url"].string();
    const auto prefix = "https://" + buildInfo::distributionHost() + "/chat/avatars-v1/" + sha + '?';
    // The address must lie on the distribution host under the very digest that the bytes are
    // checked against. The digest has to be in lower case because toHex yields lower case, and the
    // two are compared as text.
    if (!sha.contains(digest) || !url.startsWith(prefix) || url.contains('#'))
        co_return std::nullopt;
    co_return DistributionTicket{sha.toLatin1(), url};
}

Task<QByteArray> PublicImageService::image(DistributionTicket ticket)
{
    static const QByteArrayList types{"image/png", "image/jpeg", "image/webp", "image/gif", "image/avif"};
    const auto response =
        co_await openMedia(&network_, {.url = ticket.url, .accepted = {200}, .deadline = copyDeadline});
    const auto bytes = co_await response->readAll(copyLimit);
    const auto sha = co_await inBackground(
        [bytes] { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); });
    // Parameters after the type are cut off, so "image/png; q=1" counts as "image/png". The
    // exception ends in get, which then uses the avatar's own address.
    if (bytes.isEmpty() || sha != ticket.sha ||
        !types.contains(response->header("content-type").split(';').first()))
        throw MediaError(MediaError::Kind::format, "Avatar copy refused");
    co_return bytes;
}

} // namespace jorvex
