#include "core/services/rtc/RoomReplies.h"
#include "core/services/rtc/RoomRoster.h"
#include "core/services/rtc/RoomSignalling.h"
#include "fuzz/Fuzzing.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QPointer>
#include <QWebSocketServer>

#include <set>

namespace jorvex {
namespace {

constexpr int capacity = 3;
const QString ownUser = "me";

/// Follows a roster through what the media server says, and holds it to its word: reports match the
/// participants, the bound holds, and the own user and feed never appear.
class RosterWatch {
public:
    RosterWatch() { roster_.reset(ownUser, capacity); }

    void hear(const QJsonObject& message)
    {
        // As the room's back end reads them: the answer to its join, then every event.
        const auto data = roomReplies::pluginData(message);
        if (data["videoroom"] == "joined") {
            roster_.setOwnFeed(feedOf(data["id"]));
            ownFeed_ = feedOf(data["id"]);
            check(roster_.renew(data));
            check(roster_.notePublishers(data["publishers"].toArray()));
        } else {
            check(roster_.noteRoomEvent(data));
        }
    }

private:
    void check(const RoomRoster::Outcome& outcome)
    {
        for (const auto& report : outcome.reports) {
            using Kind = RoomRoster::Report::Kind;
            if (report.kind == Kind::entered)
                promise(present_.insert(report.userId).second, "a user enters once");
            else if (report.kind == Kind::left)
                promise(present_.erase(report.userId) == 1, "only a present user leaves");
            else
                promise(present_.contains(report.userId), "only a present user's video changes");
        }
        const auto participants = roster_.participants();
        promise(participants.size() <= capacity, "the roster keeps its bound");
        std::set<QString> users;
        std::set<qint64> feeds;
        for (const auto& participant : participants) {
            promise(participant.feed > 0 && participant.feed != ownFeed_ &&
                        participant.rtcUserId != ownUser && !participant.rtcUserId.isEmpty(),
                    "the roster holds others, by valid feeds");
            promise(feeds.insert(participant.feed).second, "a feed is followed once");
            users.insert(participant.rtcUserId);
        }
        promise(users == present_, "the reports tell who is there");
    }

    RoomRoster roster_;
    qint64 ownFeed_ = 0;
    std::set<QString> present_;
};

constexpr qint64 answeredMark = -7001;
constexpr qint64 finishedMark = -7002;

/// A media server on the loopback that answers each request with the next frame of a script, followed by a
/// mark; once the client asks nothing more, it sends the rest unasked and a last mark. "$t" in a frame stands
/// for the transaction of the request that it answers.
class ScriptedServer {
public:
    ScriptedServer()
    {
        promise(server_.listen(QHostAddress::LocalHost), "the media server listens");
        QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
            auto* socket = server_.nextPendingConnection();
            client_ = socket;
            QObject::connect(
                socket, &QWebSocket::textMessageReceived, socket, [this, socket](const QString& text) {
                    const auto request = QJsonDocument::fromJson(text.toUtf8()).object();
                    if (socket != client_ || request["janus"] == "keepalive" || request["janus"] == "destroy")
                        return;
                    sendNext(request["transaction"].toString());
                    mark(answeredMark);
                });
            QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        });
    }

    QUrl url() const { return QUrl(QString("ws://127.0.0.1:%1/").arg(server_.serverPort())); }
    void play(QJsonArray frames) { frames_ = std::move(frames); }

    void finish()
    {
        while (!frames_.isEmpty())
            sendNext({});
        mark(finishedMark);
    }

private:
    void sendNext(const QString& transaction)
    {
        if (frames_.isEmpty() || !client_)
            return;
        auto text =
            QString::fromUtf8(QJsonDocument(frames_.takeAt(0).toObject()).toJson(QJsonDocument::Compact));
        client_->sendTextMessage(text.replace("$t", transaction));
    }

    void mark(qint64 sender)
    {
        if (client_)
            client_->sendTextMessage(QString(R"({"janus":"event","sender":%1})").arg(sender));
    }

    QWebSocketServer server_{"media", QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> client_;
    QJsonArray frames_;
};

} // namespace

/// What the media server sends a client that enters a room: the answers to its session, its handle and its
/// join, then the room's events.
void fuzz(const QByteArray& input)
{
    static auto* const server = new ScriptedServer;
    const auto script = QJsonDocument::fromJson(input).object()["frames"].toArray();
    if (script.isEmpty())
        return;
    server->play(script);

    RosterWatch watch;
    RoomSignalling signalling(server->url());
    signalling.setToken("token");
    bool done = false;
    int asked = 0;
    int answered = 0;
    int answeredBefore = 0;
    QObject::connect(&signalling, &RoomSignalling::lost, [&] { done = true; });
    QObject::connect(
        &signalling, &RoomSignalling::handleEvent, [&](qint64 handle, const QJsonObject& message) {
            if (handle == finishedMark) {
                done = true;
            } else if (handle == answeredMark) {
                // The client goes on while each answer makes it ask again.
                const bool goesOn = answered > std::exchange(answeredBefore, answered) && asked > answered;
                if (!goesOn)
                    server->finish();
            } else {
                watch.hear(message);
            }
        });
    const auto answer = [&](const QJsonObject& message) {
        ++answered;
        watch.hear(message);
    };
    QObject::connect(&signalling, &RoomSignalling::opened, [&] {
        ++asked;
        signalling.createSession([&](const QJsonObject& session) {
            answer(session);
            ++asked;
            signalling.attach([&](const QJsonObject& handle) {
                answer(handle);
                ++asked;
                signalling.message(handle["data"]["id"].toInteger(), {{"request", "join"}}, {}, answer);
            });
        });
    });
    signalling.open();
    waitUntil([&] { return done; }, 5s);
    promise(done, "the client hears the media server out");
    signalling.close();
}

} // namespace jorvex
