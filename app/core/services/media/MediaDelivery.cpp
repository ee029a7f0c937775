/*
 * Finds out whether the server serves media openly or privately, and trades the address of a
 * private upload for a signed one. The mode comes from settings documents, pushed in through
 * configure() or fetched when the last answer is too old. Ticket requests run through the media
 * session, and the address in each answer must pass checkedDeliveryUrl() before anyone gets it. A
 * failed question is not an error here: tickets come back empty and the mode stays as it was.
 */
#include "core/services/media/MediaDelivery.h"

#include "core/network/ApiConfig.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Json.h"

#include <QUrlQuery>

namespace jorvex {
namespace {

constexpr Duration privateConfirmationLife = 20s;
constexpr Duration legacyAnswerLife = 5min;
constexpr Duration questionDeadline = 3s;
constexpr qint64 answerLimit = MiB;

struct TicketRequests : KeyedSingleFlight<QUrl, std::optional<QUrl>> {};

// A time that was never set counts as expired.
bool isWithin(std::optional<Duration> since, Duration life)
{
    return since && Clock::elapsed() - *since < life;
}

Task<std::optional<QUrl>> requestTicket(MediaSessionRef session, QUrl uri)
{
    QJsonObject body{{"path", uri.path(QUrl::FullyEncoded)}};
    for (const auto& [name, value] : QUrlQuery(uri).queryItems()) {
        // The question can carry a path and a width and nothing else, so an address with any other
        // parameter gets no ticket. For example, "?w=480" is sent as width 480, while "?w=480&x=1"
        // gives up before the network is used.
        if (name != "w")
            co_return std::nullopt;
        body["width"] = value.toInt();
    }
    if (uri.hasFragment())
        co_return std::nullopt;

    try {
        const auto response =
            co_await session->request({.url = ApiConfig::baseUrl() + "/message/media-delivery",
                                       .json = toJsonBytes(body),
                                       .deadline = questionDeadline});
        const auto answer = Json::parse(co_await response->readAll(answerLimit));
        if (answer["code"].tryInteger() == 0)
            co_return checkedDeliveryUrl(uri, answer["data"]["url"].string());
    } catch (const std::exception&) {
        // Whoever asked has another way to the media.
    }
    co_return std::nullopt;
}

} // namespace

// Settings without the private mode withdraw an earlier confirmation and switch both features off,
// even if their own flags are set.
void MediaDelivery::configure(const QJsonObject& settings)
{
    const bool isPrivate = settings["media_access_mode"].toString() == "private";
    privateConfirmedAt_ = isPrivate ? std::optional(Clock::elapsed()) : std::nullopt;
    replicaEnabled_ = isPrivate && settings["media_replica"].toBool();
    rangeTicketsEnabled_ = isPrivate && settings["video_range_ticket"].toBool();
}

bool MediaDelivery::recentlyConfirmedPrivate() const
{
    return isWithin(privateConfirmedAt_, privateConfirmationLife);
}

// A private confirmation from the last 20 seconds outranks the stored answer; after that, an
// answer up to five minutes old saves a request.
Task<bool> MediaDelivery::legacyMode()
{
    if (recentlyConfirmedPrivate())
        return readyTask(false);
    if (isWithin(legacyReadAt_, legacyAnswerLife))
        return readyTask(legacy_);
    return modeRead_.run([this] { return readMode(); });
}

Task<bool> MediaDelivery::readMode()
{
    try {
        const auto response = co_await openMedia(&network_, {.url = ApiConfig::baseUrl() + "/app/settings",
                                                             .headers = {{"cache-control", "no-cache"}},
                                                             .deadline = questionDeadline});
        const auto answer = Json::parse(co_await response->readAll(answerLimit));
        const bool succeeded = answer["code"].tryInteger() == 0;
        if (succeeded)
            configure(answer["data"].object());
        // An answer with an error code is stored as "not legacy" and holds for five minutes. An
        // exception skips both assignments, so the next call asks again.
        legacy_ = succeeded && answer["data"]["media_access_mode"].tryString() == "legacy_public";
        legacyReadAt_ = Clock::elapsed();
    } catch (const std::exception&) {
        // The previous answer stands, however old it is.
    }
    co_return legacy_;
}

Task<std::optional<QUrl>> deliveryTicket(MediaSessionRef session, QUrl uri)
{
    const auto ticket =
        co_await session->attached<TicketRequests>().run(uri, [&] { return requestTicket(session, uri); });
    // The session may have ended during the wait. requestTicket() turns that into an empty result
    // like any other failure, so this check is what reports it to the caller.
    session->check();
    co_return ticket;
}

std::optional<QUrl> checkedDeliveryUrl(const QUrl& source, const QString& text)
{
    // Matches the whole path: "/chat/", 64 lower-case hex digits, one of four copy names and an
    // extension, as in ".../480.webp".
    static const QRegularExpression copyPath(R"(\A/chat/[a-f0-9]{64}/(original|480|1280|play)\.[a-z0-9]+\z)");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty() || url.hasFragment() || text.contains('\\'))
        return std::nullopt;

    const auto isSignedBy = [query = QUrlQuery(url)](const QString& parameter) {
        return !query.queryItemValue(parameter).isEmpty();
    };
    // A relative answer may only repeat the source's own video path with a token added. It is
    // resolved against the source and so keeps its scheme and host.
    if (url.scheme().isEmpty() && url.authority().isEmpty()) {
        const bool isSameVideo = source.path().startsWith("/uploads/videos/") && url.path() == source.path();
        return isSameVideo && isSignedBy("token") ? std::optional(source.resolved(url)) : std::nullopt;
    }

    // The authority includes any port, so only one that the build setting itself names is accepted.
    const bool isSigned = (url.authority() == buildInfo::mediaDeliveryHost() && isSignedBy("token")) ||
                          (url.authority() == buildInfo::distributionHost() && isSignedBy("q-signature"));
    const bool isTrusted = url.scheme() == "https" && isSigned && url.path().contains(copyPath);
    return isTrusted ? std::optional(url) : std::nullopt;
}

} // namespace jorvex
