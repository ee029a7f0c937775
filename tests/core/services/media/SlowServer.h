#pragma once

#include "support/media/MediaTest.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace jorvex {

/// A client whose API host is played by the test, byte by byte.
class SlowServerTest : public ContainerTest {
protected:
    SlowServerTest()
    {
        listener_.listen(QHostAddress::LocalHost);
        qputenv("JORVEX_API_ORIGIN", "http://127.0.0.1:" + QByteArray::number(listener_.serverPort()));
        apiClientProvider().setToken("first");
    }
    ~SlowServerTest() override { qunsetenv("JORVEX_API_ORIGIN"); }

    /// Waits for the next request, and begins its answer. When the server's close crosses its answer, Qt may
    /// send a request again on a new connection, or open one and close it unused; such a connection is
    /// passed over, so a test that asks the same twice tells its requests apart.
    QTcpSocket& answer(const QByteArray& status, const QByteArrayList& headers, const QByteArray& body)
    {
        for (;;) {
            if (!waitUntil([this] { return listener_.hasPendingConnections(); }))
                throw std::runtime_error("no request came");
            auto& socket = *listener_.nextPendingConnection();
            lastRequest.clear();
            const auto hasRequest = [&] { return lastRequest.contains("\r\n\r\n"); };
            if (!waitUntil([&] {
                    lastRequest += socket.readAll().toLower();
                    return hasRequest() || socket.state() == QAbstractSocket::UnconnectedState;
                }))
                throw std::runtime_error("a request never ended");
            if (!hasRequest() || answered_.contains(lastRequest))
                continue;
            answered_.insert(lastRequest);
            socket.write("HTTP/1.1 " + status + "\r\n" +
                         (headers + QByteArrayList{"Connection: close"}).join("\r\n") + "\r\n\r\n" + body);
            return socket;
        }
    }

    /// In lower case.
    QByteArray lastRequest;

private:
    QTcpServer listener_;
    QSet<QByteArray> answered_;
};

} // namespace jorvex
