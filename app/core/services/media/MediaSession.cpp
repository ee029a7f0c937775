/*
 * Ties requests, clean-ups and caches to one identity. Requests check that the session is live
 * before they start and again after waits, since it can end while a coroutine is suspended. Each
 * response registers its own abort for the session's end, and close() fires these before it
 * destroys the attachments.
 */
#include "core/services/media/MediaSession.h"

#include "core/network/ApiClient.h"
#include "core/services/media/MediaService.h"
#include "core/utils/Log.h"

#include <QRandomGenerator>

namespace jorvex {
namespace {

QString randomId()
{
    // Six 32-bit words are 24 bytes, hence 48 hex digits.
    std::array<quint32, 6> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex();
}

MediaRequest withToken(MediaRequest request, const QString& token)
{
    request.headers.insert("authorization", "Bearer " + token.toUtf8());
    // A followed redirect could carry the bearer token to another address.
    request.followRedirects = false;
    return request;
}

} // namespace

MediaSessionRef MediaSession::current()
{
    return mediaServiceProvider().session();
}

MediaSessionRef MediaSession::signedIn()
{
    auto session = current();
    if (!session->isLive())
        throw MediaError(MediaError::Kind::session, "Sign in to view media");
    return session;
}

MediaSession::MediaSession(ApiClient& client, HttpTransport& network, MediaDelivery& delivery)
    : client_(client), network_(network), delivery_(delivery), id_(randomId())
{
}

bool MediaSession::isLive() const
{
    return !closed_ && client_.hasToken();
}

void MediaSession::check() const
{
    if (!isLive())
        throw MediaError::sessionExpired();
}

Task<MediaResponsePtr> MediaSession::request(MediaRequest request)
{
    check();
    // The token goes to the API's own origin and nowhere else.
    if (!ApiConfig::isOnOrigin(request.url))
        throw MediaError(MediaError::Kind::format, "Expected private upload");

    // Kept for comparison after a 401: if the token has changed meanwhile, the retry uses the new
    // one without another refresh.
    const auto firstToken = client_.token();
    std::optional<MediaError> refusal;
    try {
        co_return co_await requestAnonymously(withToken(request, firstToken));
    } catch (const MediaError& error) {
        if (error.status() != 401)
            throw;
        refusal = error;
    }

    check();
    const bool renewed = client_.token() != firstToken || co_await client_.refreshTokenSilently();
    // Comes before the refusal is rethrown, so a session that ended during the refresh reports its
    // expiry and not the 401.
    check();
    if (!renewed)
        throw *refusal;
    co_return co_await requestAnonymously(withToken(request, client_.token()));
}

Task<MediaResponsePtr> MediaSession::requestAnonymously(MediaRequest request)
{
    check();
    auto response = std::make_unique<MediaResponse>(network_, request);
    // The response is the connection's context object, so destroying it also removes this clean-up
    // and the raw pointer is never used afterwards.
    onEnd(response.get(), [response = response.get()] { response->abort(MediaError::sessionExpired()); });
    co_await response->answered();
    co_return std::move(response);
}

Task<QString> MediaSession::selfMediaStreamUrl(QString path)
{
    check();
    const auto response =
        co_await client_.post("message/self-media-token", QJsonObject{{"path", path}}, {.repeatable = true});
    check();
    co_return response.isSuccess() ? ApiConfig::getMediaUrl(response.data["url"].text()) : QString();
}

MediaDelivery& MediaSession::delivery() const
{
    check();
    return delivery_;
}

void MediaSession::onEnd(const QObject* owner, std::function<void()> cleanup)
{
    check();
    // Dropping the earlier connection first keeps it to one clean-up per owner.
    forget(owner);
    connect(this, &MediaSession::ended, owner,
            [cleanup = std::move(cleanup)] { guarded("Media", "Session clean-up", cleanup); });
}

void MediaSession::forget(const QObject* owner)
{
    disconnect(this, &MediaSession::ended, owner, nullptr);
}

void MediaSession::close()
{
    // The flag is set before the signal goes out, so clean-ups already find the session ended:
    // they cannot start work or register again, and a nested close() returns at once. The
    // attachments outlive the clean-ups.
    if (std::exchange(closed_, true))
        return;
    emit ended();
    disconnect(this, &MediaSession::ended, nullptr, nullptr);
    attachments_.clear();
}

} // namespace jorvex
