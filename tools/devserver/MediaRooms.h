#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace jorvex::devserver {

class MediaServerLink;

/// The server side of calls' media: the rooms on the media server that the development server was told
/// about, and the tokens that let clients in. It starts no media server of its own. Every room has a
/// secret, which stays here, and a pin, which the parties of a call are given.
class MediaRooms {
public:
    static constexpr auto section = "media_rooms";

    MediaRooms();
    ~MediaRooms();

    /// Where the media server takes signalling (ws://…), the secret that signs its tokens, and the key
    /// that lets rooms be made. Nothing is configured until this is called with an address.
    void configure(const QUrl& server, const QByteArray& tokenSecret, const QByteArray& roomKey);

    /// A media server is configured and answering.
    bool available() const;
    /// What a client needs to reach the media server: "media_server", "media_token" and
    /// "media_token_expires_at" (ISO 8601, UTC). Empty when no media server is configured.
    QJsonObject clientConfig(const QString& userId) const;
    /// A token that the media server accepts until the expiry, for its room plug-in only.
    QString mintToken(const QDateTime& expiry) const;
    /// How long the tokens that clientConfig() hands out stay valid; never less than five minutes.
    std::chrono::seconds tokenLifetime() const { return tokenLifetime_; }
    void setTokenLifetime(std::chrono::seconds lifetime);

    /// Makes the room on the media server, with a secret and a pin of its own. Its pin is known at once,
    /// before the media server has answered. An open room is left as it is.
    void openRoom(quint64 room, std::function<void(bool ok)> done);
    /// The pin that lets a client into the room; empty for a room that is not open.
    QString roomPin(quint64 room) const;
    /// Ends the room, and with it everyone's media in it.
    void closeRoom(quint64 room);
    /// Puts the user's publisher out of the room; the media server hangs up on it.
    void removeParticipant(quint64 room, const QString& userId);
    /// Gives the room a new pin, so that whoever knew the old one cannot come back by it; those inside
    /// stay, and whoever is given a pass from now on gets the new one.
    void renewPin(quint64 room);
    /// What the host holds a participant to: the media server drops the user's audio, or video, now and
    /// whenever the user publishes again, until it is lifted. Both false lifts it.
    void moderateParticipant(quint64 room, const QString& userId, bool audio, bool video);
    /// The kinds that the media server is told to drop of the user's streams, as "audio" and "video".
    QStringList moderation(quint64 room, const QString& userId) const;

private:
    struct Room {
        QString secret;
        QString pin;
    };
    /// A host's mute, and the publishers of the user that the media server holds to it already.
    struct Moderation {
        bool audio = false;
        bool video = false;
        QSet<qint64> held;
    };

    void enforceModeration();
    void moderateFeed(quint64 room, qint64 feed, bool audio, bool video, std::function<void(bool)> done);
    void remakeRooms();
    QJsonObject createRequest(quint64 room, const Room& made) const;

    std::unique_ptr<MediaServerLink> link_;
    QUrl server_;
    QByteArray tokenSecret_;
    QByteArray roomKey_;
    QHash<quint64, Room> rooms_;
    QHash<quint64, QHash<QString, Moderation>> moderation_;
    /// Looks for new publishers of moderated users while any moderation holds.
    QTimer moderationCheck_;
    std::chrono::seconds tokenLifetime_{std::chrono::minutes(10)};
};

} // namespace jorvex::devserver
