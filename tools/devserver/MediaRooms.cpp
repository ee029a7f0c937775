/*
 * Keeps two tables for the calls' media, the open rooms with their secret and pin and the hosts'
 * mutes, and turns changes to them into requests over one link to the media server. The tables
 * change at once and the media server's answers come later, so a reply looks its room up again
 * instead of relying on what held when the request was made. After a reconnect the rooms are made
 * anew from the table. Mutes are kept up by a repeating look at who is publishing, because a user
 * who publishes again does so under a new number. Without a configured address there is no link,
 * and the requests are skipped.
 */
#include "tools/devserver/MediaRooms.h"

#include "tools/devserver/MediaServerLink.h"
#include "tools/devserver/model/Values.h"

#include <QJsonArray>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace jorvex::devserver {
namespace {

// Serves twice: as the floor for the tokens that clients get, and as the lifetime of the tokens
// that the link signs for its own messages.
constexpr std::chrono::seconds shortestTokenLifetime = std::chrono::minutes(5);
// How soon a moderated user who publishes again is held to it.
constexpr int moderationCheckMs = 500;

} // namespace

// The timer is only set up here. It starts with the first mute and stops itself once no mute is
// left.
MediaRooms::MediaRooms()
{
    moderationCheck_.setInterval(moderationCheckMs);
    QObject::connect(&moderationCheck_, &QTimer::timeout, &moderationCheck_, [this] { enforceModeration(); });
}

// Defined here and not in the header, where MediaServerLink is an incomplete type that the
// unique_ptr could not delete.
MediaRooms::~MediaRooms() = default;

// May be called again for another media server. Rooms and mutes belong to the server they were
// made on, so both tables are emptied before the new link exists; otherwise its first connection
// would make the old rooms there. An empty or invalid address leaves no link.
void MediaRooms::configure(const QUrl& server, const QByteArray& tokenSecret, const QByteArray& roomKey)
{
    server_ = server;
    tokenSecret_ = tokenSecret;
    roomKey_ = roomKey;
    rooms_.clear();
    moderation_.clear();
    moderationCheck_.stop();
    link_.reset();
    if (server.isValid() && !server.isEmpty())
        link_ = std::make_unique<MediaServerLink>(
            server,
            [this] {
                // The link calls this for each message it sends, so a connection that stays up for
                // hours still signs with a token that has five minutes to run.
                return mintToken(QDateTime::currentDateTimeUtc().addSecs(shortestTokenLifetime.count()));
            },
            [this] { remakeRooms(); });
}

bool MediaRooms::available() const
{
    // Stricter than having a link: it is false while the link is still connecting or has lost the
    // media server.
    return link_ && link_->isReady();
}

QJsonObject MediaRooms::clientConfig(const QString& /*userId*/) const
{
    if (!link_)
        return {};
    // One expiry goes into both the token and the field beside it, so the client's idea of when to
    // renew matches what the media server checks. By default it lies ten minutes ahead.
    const auto expiry = QDateTime::currentDateTimeUtc().addSecs(tokenLifetime_.count());
    return {{"media_server", server_.toString()},
            {"media_token", mintToken(expiry)},
            {"media_token_expires_at", expiry.toString(Qt::ISODate)}};
}

QString MediaRooms::mintToken(const QDateTime& expiry) const
{
    // The media server's own form: the expiry in Unix seconds, its realm and the plug-in that the token
    // opens, and an HMAC-SHA1 of that much under the shared secret.
    const auto signedPart =
        QString("%1,janus,%2").arg(expiry.toSecsSinceEpoch()).arg(MediaServerLink::roomPlugin).toUtf8();
    // The buffer fits the largest digest that OpenSSL makes. SHA-1 fills 20 bytes of it and sets
    // the length to 20, which gives 28 characters of Base64. An expiry of 1700000000 thus yields
    // "1700000000,janus,janus.plugin.videoroom:" and those 28 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), tokenSecret_.constData(), int(tokenSecret_.size()),
         reinterpret_cast<const unsigned char*>(signedPart.constData()), size_t(signedPart.size()), digest,
         &length);
    const auto signature = QByteArray(reinterpret_cast<const char*>(digest), int(length)).toBase64();
    return QString::fromUtf8(signedPart + ':' + signature);
}

void MediaRooms::setTokenLifetime(std::chrono::seconds lifetime)
{
    // A lifetime of 60 seconds becomes 300, while 900 stays 900. Tokens already handed out keep
    // the expiry they were signed with.
    tokenLifetime_ = std::max(lifetime, shortestTokenLifetime);
}

// Runs whenever the link gets a handle, the first time included. A room that the media server
// still has is refused as a duplicate; that reply is ignored, so the entry stays in the table.
void MediaRooms::remakeRooms()
{
    // A media server that was restarted has forgotten the rooms; the calls in them come back to the same
    // room, secret and pin.
    for (const auto& [room, made] : rooms_.asKeyValueRange())
        link_->request(createRequest(room, made), [](const QJsonObject&) {});
}

// Used for a new room and for one made again, so both have the same settings. The key permits the
// making; the secret is needed later to edit, moderate, kick or destroy, and the pin to join.
QJsonObject MediaRooms::createRequest(quint64 room, const Room& made) const
{
    return {{"request", "create"},   {"room", qint64(room)}, {"admin_key", QString::fromUtf8(roomKey_)},
            {"secret", made.secret}, {"pin", made.pin},      {"is_private", true},
            {"publishers", 16},      {"audiocodec", "opus"}, {"videocodec", "vp8"},
            {"notify_joining", true}};
}

// The callback runs before this returns when there is no link, the room is 0 or the room is
// already in the table. Otherwise it waits for the media server's answer.
void MediaRooms::openRoom(quint64 room, std::function<void(bool ok)> done)
{
    if (!link_ || room == 0) {
        done(false);
        return;
    }
    if (rooms_.contains(room)) {
        done(true);
        return;
    }
    // The room counts as open from now on, so that its pin can be handed out before the media server has
    // answered; a refusal takes it back.
    const Room made{newSecret(), newSecret()};
    rooms_.insert(room, made);
    link_->request(createRequest(room, made),
                   [this, room, made, done = std::move(done)](const QJsonObject& data) {
                       // A request that failed or timed out replies with an empty object, which
                       // does not match and so counts as a refusal.
                       const bool ok = data["videoroom"] == "created";
                       // The room may have been closed and opened again while the answer was under
                       // way. If it was opened with secret A and now has secret B, the late
                       // refusal of A must not remove B's entry.
                       if (!ok && rooms_.value(room).secret == made.secret)
                           rooms_.remove(room);
                       done(ok);
                   });
}

QString MediaRooms::roomPin(quint64 room) const
{
    return rooms_.value(room).pin;
}

void MediaRooms::closeRoom(quint64 room)
{
    // The entry goes before the request is sent, so replies still on their way find no secret and
    // do nothing, and a reconnect does not bring the room back.
    moderation_.remove(room);
    const auto made = rooms_.take(room);
    if (!link_ || made.secret.isEmpty())
        return;
    link_->request({{"request", "destroy"}, {"room", qint64(room)}, {"secret", made.secret}},
                   [](const QJsonObject&) {});
}

// Takes two steps, as a kick needs the publisher's number and only the user's id is known: list
// the participants, then kick each one that shows that id. The pin still works afterwards;
// renewPin() is what shuts out its old holders.
void MediaRooms::removeParticipant(quint64 room, const QString& userId)
{
    if (!link_ || !rooms_.contains(room))
        return;
    // A publisher is known to the media server by the number that it was given, and shows the user's id.
    link_->request({{"request", "listparticipants"}, {"room", qint64(room)}},
                   [this, room, userId](const QJsonObject& data) {
                       // Read now and not when the list was asked for, since the room may have
                       // been closed in between.
                       const auto secret = rooms_.value(room).secret;
                       for (const auto& value : data["participants"].toArray()) {
                           const auto participant = value.toObject();
                           if (participant["display"].toString() != userId || secret.isEmpty())
                               continue;
                           link_->request({{"request", "kick"},
                                           {"room", qint64(room)},
                                           {"secret", secret},
                                           {"id", participant["id"].toInteger()}},
                                          [](const QJsonObject&) {});
                       }
                   });
}

void MediaRooms::renewPin(quint64 room)
{
    if (!link_ || !rooms_.contains(room))
        return;
    // The new pin is in the table before the media server has confirmed it, so roomPin() hands it
    // out at once and a remade room gets it too.
    auto& made = rooms_[room];
    made.pin = newSecret();
    link_->request(
        {{"request", "edit"}, {"room", qint64(room)}, {"secret", made.secret}, {"new_pin", made.pin}},
        [](const QJsonObject&) {});
}

void MediaRooms::moderateParticipant(quint64 room, const QString& userId, bool audio, bool video)
{
    if (!link_ || !rooms_.contains(room))
        return;
    auto& held = moderation_[room];
    // Replacing the entry also empties its set of held publishers. If audio was muted for
    // publisher 42 and the host now mutes video as well, 42 counts as new and is sent the changed
    // order.
    if (audio || video) {
        // Publishers held to an older order are held to this one on the next look.
        held[userId] = {.audio = audio, .video = video};
        enforceModeration();
        if (!moderationCheck_.isActive())
            moderationCheck_.start();
        return;
    }
    // The publishers are taken out before the room's entry may be removed, because that removal
    // leaves the reference dangling.
    const auto lifted = held.take(userId).held;
    if (held.isEmpty())
        moderation_.remove(room);
    for (const auto feed : lifted)
        moderateFeed(room, feed, false, false, [](bool) {});
}

// Tells what the host ordered, even if the media server has not carried it out yet.
QStringList MediaRooms::moderation(quint64 room, const QString& userId) const
{
    const auto held = moderation_.value(room).value(userId);
    QStringList kinds;
    if (held.audio)
        kinds << "audio";
    if (held.video)
        kinds << "video";
    return kinds;
}

void MediaRooms::enforceModeration()
{
    // Closing a room or lifting a mute does not stop the timer; the next look finds the table
    // empty and stops it here.
    if (moderation_.isEmpty()) {
        moderationCheck_.stop();
        return;
    }
    if (!available())
        return;
    for (const auto room : moderation_.keys()) {
        link_->request(
            {{"request", "listparticipants"}, {"room", qint64(room)}}, [this, room](const QJsonObject& data) {
                for (const auto& value : data["participants"].toArray()) {
                    const auto participant = value.toObject();
                    const auto feed = participant["id"].toInteger();
                    const auto userId = participant["display"].toString();
                    // Looked up afresh for each participant, since the mute may have been lifted
                    // before the list arrived. Participants who are not publishing have no streams
                    // to mute yet and are left for a later look.
                    auto users = moderation_.find(room);
                    if (users == moderation_.end() || !participant["publisher"].toBool())
                        continue;
                    const auto held = users->find(userId);
                    if (held == users->end() || held->held.contains(feed))
                        continue;
                    // Marked before the order is carried out, which takes several round trips, so
                    // that the next look half a second later does not send it again. A user held
                    // as 42 who returns as 57 is not in the set and is muted anew.
                    held->held.insert(feed);
                    moderateFeed(room, feed, held->audio, held->video, [this, room, userId, feed](bool ok) {
                        // A failure is tried again on the next look.
                        if (!ok && moderation_.contains(room))
                            moderation_[room][userId].held.remove(feed);
                    });
                }
            });
    }
}

// A moderate request names one stream, so the publisher's streams are fetched first and each gets
// a request of its own. The callback's true means that the requests went out, not that they were
// answered.
void MediaRooms::moderateFeed(quint64 room, qint64 feed, bool audio, bool video,
                              std::function<void(bool)> done)
{
    const auto made = rooms_.value(room);
    if (!link_ || made.secret.isEmpty()) {
        done(false);
        return;
    }
    link_->publisherStreams(room, made.pin, feed,
                            [this, room, feed, audio, video, done](const QJsonArray& streams) {
                                const auto secret = rooms_.value(room).secret;
                                // A publisher with no streams to list yet counts as a failure,
                                // which lets enforceModeration() try it again.
                                if (streams.isEmpty() || secret.isEmpty() || !link_) {
                                    done(false);
                                    return;
                                }
                                for (const auto& value : streams) {
                                    const auto stream = value.toObject();
                                    const auto type = stream["type"].toString();
                                    if (type != "audio" && type != "video")
                                        continue;
                                    // Both kinds are sent, with false for the one that is not
                                    // muted. An order for audio alone therefore also lifts an
                                    // earlier mute of video.
                                    link_->request({{"request", "moderate"},
                                                    {"room", qint64(room)},
                                                    {"secret", secret},
                                                    {"id", feed},
                                                    {"mid", stream["feed_mid"].toString()},
                                                    {"mute", type == "audio" ? audio : video}},
                                                   [](const QJsonObject&) {});
                                }
                                done(true);
                            });
}

} // namespace jorvex::devserver
