#include "core/network/ApiConfig.h"
#include "core/services/media/video/ShortStream.h"
#include "fuzz/Fuzzing.h"
#include "support/media/MediaTest.h"

#include <QTcpSocket>

namespace jorvex {
namespace {

const QByteArray clip = "0123456789";

/// A relay that holds the whole of a short clip, as its player and any other process of the machine see it.
class Relay : public MediaTest {
public:
    Relay()
    {
        const auto path = hosted("videos", "a.mp4", clip);
        relay_ = await(ShortStream::open(MediaSession::current(), ApiConfig::getMediaUrl(path)));
        promise(relay_ != nullptr, "the relay opens");
    }

    /// "$path" and "$host" stand for the relay's own.
    void ask(QByteArray request)
    {
        const auto url = relay_->url();
        const auto host = QByteArray("127.0.0.1:") + QByteArray::number(url.port());
        request.replace("$path", url.path().toLatin1()).replace("$host", host);

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        promise(socket.waitForConnected(5000), "the relay listens");
        socket.write(request);
        QByteArray answer;
        // A head that never ends is left waiting, until the caller hangs up.
        const bool isWhole = request.contains("\r\n\r\n");
        const bool isAnswered = waitUntil(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            isWhole ? 5s : 10ms);
        promise(isAnswered || !isWhole, "a whole request is answered and the call ended");
        answer += socket.readAll();
        if (answer.isEmpty())
            return;

        const auto sent = parsePlayerRequest(request);
        const auto head = answer.left(answer.indexOf("\r\n\r\n"));
        const auto body = answer.mid(head.size() + 4);
        const bool isServed = head.startsWith("HTTP/1.1 200") || head.startsWith("HTTP/1.1 206");
        promise(!isServed || (sent.target == url.path().toLatin1() && sent.headers.value("host") == host &&
                              !sent.headers.contains("origin")),
                "only the relay's player is served");
        promise(body.isEmpty() || (isServed && clip.contains(body)),
                "only the clip is sent, and only a piece of it");
    }

private:
    void TestBody() override {}

    std::unique_ptr<ShortStream> relay_;
};

} // namespace

/// What any process of the machine may send to the video relay.
void fuzz(const QByteArray& input)
{
    const auto request = parsePlayerRequest(input);
    for (const qint64 total : {0, 1, 1'000'000}) {
        if (const auto range = requestedRange(request.headers.value("range"), total))
            promise(range->start >= 0 && range->start <= range->end && range->end < total,
                    "a range lies in the clip");
    }

    static Relay* const relay = new Relay;
    relay->ask(input);
}

} // namespace jorvex
