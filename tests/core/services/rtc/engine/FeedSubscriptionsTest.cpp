/*
 * Checks on which thread media peers are detached, stopped and freed when a feed subscription
 * ends. A local WebSocket server plays the signalling side and offers streams to each handle that
 * joins a feed; the subscriptions then make a RecordedPeer, which answers the offer and logs its
 * end in PeerEnds. The test removes some feeds, waits for the background teardown and reads the
 * log. Detaching belongs on the event loop and destruction on another thread, so the log is shared
 * under a mutex and must outlive the peers.
 */
#include "core/services/rtc/FeedSubscriptions.h"
#include "core/services/rtc/MediaStack.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QWebSocketServer>

#include <mutex>

namespace jorvex {
namespace {

/// The media server's signalling as a subscriber meets it: every handle that joins a feed is offered its
/// streams, and every other request is answered with success. It tells which handle joined which feed.
class OfferingServer {
public:
    OfferingServer()
    {
        // No port is given, so the system picks a free one and url() reads it back. Runs side by
        // side do not clash.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            // The socket is its own context object, so the handler goes away with it.
            QObject::connect(client_, &QWebSocket::textMessageReceived, client_, [this](const QString& text) {
                answer(QJsonDocument::fromJson(text.toUtf8()).object());
            });
        });
    }

    // The socket goes first, while the members that its handler uses still exist.
    ~OfferingServer() { delete client_; }

    QUrl url() const { return QUrl(QString("ws://127.0.0.1:%1/").arg(server_.serverPort())); }
    // Gives 0 for a feed that no handle has joined.
    qint64 handleOf(qint64 feed) const { return handles_.value(feed); }
    /// The media server hangs up on a handle's peer connection.
    void hangUp(qint64 handle) { send({{"janus", "hangup"}, {"sender", handle}, {"reason", "Gone"}}); }

private:
    void answer(const QJsonObject& request)
    {
        const auto transaction = request["transaction"];
        const auto body = request["body"].toObject();
        // A join names its feed in the body and its handle outside it. The pair is kept so that a
        // test can later hang up on the handle of a given feed.
        if (request["janus"] == "message" && body["request"] == "join") {
            const auto handle = request["handle_id"].toInteger();
            handles_.insert(body["streams"][0]["feed"].toInteger(), handle);
            const QJsonObject data{{"videoroom", "attached"},
                                   {"streams", QJsonArray{QJsonObject{{"type", "video"}, {"mid", "1"}}}}};
            // The transaction goes back with the offer, since that is how a reply is matched to
            // its request.
            send({{"janus", "event"},
                  {"sender", handle},
                  {"transaction", transaction},
                  {"plugindata", QJsonObject{{"data", data}}},
                  {"jsep", QJsonObject{{"type", "offer"}, {"sdp", "v=0"}}}});
            return;
        }
        // Session and handle ids come from this one counter, from 101 upwards, so no two are equal
        // and none matches a feed number used here. Requests that need no id get one as well.
        send({{"janus", "success"}, {"transaction", transaction}, {"data", QJsonObject{{"id", ++lastId_}}}});
    }

    void send(const QJsonObject& message)
    {
        if (client_)
            client_->sendTextMessage(
                QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }

    QWebSocketServer server_{"media", QWebSocketServer::NonSecureMode};
    // Turns null by itself when the socket is deleted, which send() checks before it writes.
    QPointer<QWebSocket> client_;
    QHash<qint64, qint64> handles_;
    qint64 lastId_ = 100;
};

/// Where each subscribing peer was let go of: on which thread it was detached and destroyed.
struct PeerEnds {
    struct End {
        bool detachedOnEventLoop = false;
        // Stays false when the peer is destroyed without a detach(), and the test then fails.
        bool detachedFirst = false;
        // Empty while the peer lives. Afterwards it tells whether the destructor ran on the event
        // loop.
        std::optional<bool> destroyedOnEventLoop;
    };

    // Guards ends, which is written from the event loop and from the teardown's thread.
    std::mutex mutex;
    // Entries are added and not removed, so a peer's index stays valid after others have gone.
    std::vector<End> ends;

    int made()
    {
        const std::lock_guard lock(mutex);
        return int(ends.size());
    }
    int destroyed()
    {
        const std::lock_guard lock(mutex);
        return int(
            std::ranges::count_if(ends, [](const End& end) { return end.destroyedOnEventLoop.has_value(); }));
    }
};

bool onEventLoop()
{
    // The application object lives on the main thread, whose loop is the one that must not be held
    // up.
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

/// A subscriber that answers the offer at once, as a peer connection does, and keeps a record of its end.
class RecordedPeer : public rtc::MediaPeer {
public:
    RecordedPeer(PeerEnds& ends, Events events) : ends_(ends), events_(std::move(events))
    {
        const std::lock_guard lock(ends_.mutex);
        // An index is kept and not a pointer, because the vector may move its entries when it
        // grows.
        index_ = ends_.ends.size();
        ends_.ends.emplace_back();
    }
    ~RecordedPeer() override
    {
        // Runs on whichever thread frees the peer, which is the thing under test.
        const std::lock_guard lock(ends_.mutex);
        ends_.ends[index_].destroyedOnEventLoop = onEventLoop();
    }

    void setRemoteDescription(const QString& type, const QString&) override
    {
        // The answer is given from inside this call, so the owner's handler runs before
        // setRemoteDescription returns.
        if (type == "offer")
            events_.description("answer", "v=0");
    }
    void addRemoteCandidate(int, const QString&) override {}
    void setVideoSink(QObject*) override {}
    void setVideoSending(bool) override {}
    void detach() override
    {
        const std::lock_guard lock(ends_.mutex);
        auto& end = ends_.ends[index_];
        end.detachedOnEventLoop = onEventLoop();
        end.detachedFirst = !end.destroyedOnEventLoop.has_value();
    }

private:
    PeerEnds& ends_;
    Events events_;
    std::size_t index_ = 0;
};

QJsonObject publisher(qint64 feed, const QString& display)
{
    // The video stream has mid "1", the same as in the server's offer.
    return {{"id", feed},
            {"display", display},
            {"streams", QJsonArray{QJsonObject{{"type", "audio"}, {"mid", "0"}},
                                   QJsonObject{{"type", "video"}, {"mid", "1"}}}}};
}

TEST(FeedSubscriptions, ASubscriberThatGoesIsStoppedAndFreedOffTheEventLoop)
{
    // Stopping a peer's pipeline takes from 7 to 36 ms: none of that may hold up the window, and several
    // that go in one pass would add up. Each way a subscriber goes, with how many go in one pass.
    const struct {
        const char* way;
        int going;
    } cases[] = {{"its publishers leave", 3}, {"its connection is hung up on", 1}};
    for (const auto& [way, going] : cases) {
        SCOPED_TRACE(way);
        OfferingServer server;
        RoomSignalling signalling(server.url());
        bool opened = false;
        // The session is asked for once the socket is open, and opened turns true when the server
        // has confirmed it. Joining a feed has to wait for that.
        QObject::connect(&signalling, &RoomSignalling::opened,
                         [&] { signalling.createSession([&](const QJsonObject&) { opened = true; }); });
        signalling.open();
        ASSERT_TRUE(waitUntil([&] { return opened; }));

        RoomRoster roster;
        // The limit of six leaves room for the four publishers, so none is kept waiting and four
        // peers can be expected.
        roster.reset("alice", 6);
        roster.setOwnFeed(1);
        QJsonArray publishers;
        for (const auto& [feed, user] : {std::pair{11, "bob"}, {12, "carol"}, {13, "dave"}, {14, "erin"}})
            publishers.append(publisher(feed, user));
        roster.notePublishers(publishers);
        const RoomBackend::EnterParams params{.roomId = "4101"};
        const qint64 privateId = 77;
        // Declared before feeds and so destroyed after it: peers still held there write to this
        // log from their destructors.
        PeerEnds ends;
        QStringList told;
        FeedSubscriptions feeds(signalling, roster, params, privateId,
                                {.inRoom = [] { return true; },
                                 .makePeer =
                                     [&](const rtc::MediaPeer::Events& events) {
                                         return std::make_unique<RecordedPeer>(ends, events);
                                     },
                                 .reportRemote = [&](const FeedSubscriptions::Report&) { told << "report"; },
                                 .requestCredentials = {}});
        // Without this link the server's offers would not reach the subscriptions, and no peer
        // would be made.
        QObject::connect(
            &signalling, &RoomSignalling::handleEvent,
            [&](qint64 handle, const QJsonObject& message) { feeds.handleEvent(handle, message); });
        feeds.subscribeMissing();
        // Joins and offers travel over the socket, so the four peers appear some turns of the
        // event loop later.
        ASSERT_TRUE(waitUntil([&] { return ends.made() == 4; }));

        if (going > 1) {
            // The roster is told first, and dropUnfollowed() then finds the three subscriptions
            // whose feeds it no longer lists. Feed 14 stays.
            for (const qint64 feed : {11, 12, 13})
                roster.noteLeaving(feed);
            feeds.dropUnfollowed();
        } else {
            server.hangUp(server.handleOf(12));
            // The hang-up arrives through the socket, and the report shows that the subscriptions
            // have noted it. Only then is there a failed feed to forget.
            ASSERT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
            EXPECT_TRUE(feeds.forgetFailed(12));
        }
        // Both conditions are needed: the expected destructors have run, and no teardown is still
        // outstanding.
        ASSERT_TRUE(waitUntil([&] { return ends.destroyed() == going && pendingTeardowns() == 0; }));
        {
            const std::lock_guard lock(ends.mutex);
            for (const auto& end : ends.ends) {
                // Still subscribed, so there is no end to judge.
                if (!end.destroyedOnEventLoop)
                    continue;
                EXPECT_TRUE(end.detachedOnEventLoop) << "nothing of it reaches the event loop afterwards";
                EXPECT_TRUE(end.detachedFirst);
                EXPECT_FALSE(*end.destroyedOnEventLoop) << "stopped and freed on the teardown's thread";
            }
        }

        std::vector<std::unique_ptr<rtc::MediaPeer>> rest;
        feeds.takePeers(rest);
        // One peer is left after three publishers leave, and three after the single hang-up.
        EXPECT_EQ(int(rest.size()), 4 - going);
        retire(std::move(rest), nullptr);
        // Keeps ends alive until the last destructor on the other thread has written to it, before
        // this round's variables go out of scope.
        EXPECT_TRUE(waitUntil([&] { return ends.destroyed() == 4 && pendingTeardowns() == 0; }));
        signalling.close();
    }
}

} // namespace
} // namespace jorvex
