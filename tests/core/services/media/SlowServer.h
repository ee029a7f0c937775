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

    /// Waits for the next request, and begins its answer.
    QTcpSocket& answer(const QByteArray& status, const QByteArrayList& headers, const QByteArray& body)
    {
        if (!waitUntil([this] { return listener_.hasPendingConnections(); }))
            throw std::runtime_error("no request came");
        auto& socket = *listener_.nextPendingConnection();
        lastRequest.clear();
        waitUntil([&] { return (lastRequest += socket.readAll().toLower()).contains("\r\n\r\n"); });
        socket.write("HTTP/1.1 " + status + "\r\n" +
                     (headers + QByteArrayList{"Connection: close"}).join("\r\n") + "\r\n\r\n" + body);
        return socket;
    }

    /// In lower case.
    QByteArray lastRequest;

private:
    QTcpServer listener_;
};

} // namespace jorvex
