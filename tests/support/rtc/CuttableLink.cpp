#include "support/rtc/CuttableLink.h"

namespace jorvex {

CuttableLink::CuttableLink(QUrl target) : target_(std::move(target))
{
    listener_.listen(QHostAddress::LocalHost);
    connect(&listener_, &QTcpServer::newConnection, this, &CuttableLink::accept);
}

QUrl CuttableLink::url() const
{
    auto url = target_;
    url.setPort(listener_.serverPort());
    return url;
}

void CuttableLink::accept()
{
    while (auto* socket = listener_.nextPendingConnection()) {
        auto pair = std::make_shared<Pair>();
        pair->near.reset(socket);
        if (cut_) {
            socket->abort();
            continue;
        }
        pair->far = std::make_unique<QTcpSocket>();
        const auto forward = [](QTcpSocket& from, QTcpSocket& to) {
            connect(&from, &QTcpSocket::readyRead, &to, [&from, &to] {
                if (to.state() == QAbstractSocket::ConnectedState)
                    to.write(from.readAll());
            });
        };
        forward(*pair->near, *pair->far);
        forward(*pair->far, *pair->near);
        // What the client wrote before the far end answered goes once it has.
        connect(pair->far.get(), &QTcpSocket::connected, pair->near.get(),
                [raw = pair.get()] { raw->far->write(raw->near->readAll()); });
        const auto close = [raw = pair.get()] {
            raw->near->abort();
            raw->far->abort();
        };
        connect(pair->near.get(), &QTcpSocket::disconnected, pair->far.get(), close);
        connect(pair->far.get(), &QTcpSocket::disconnected, pair->near.get(), close);
        // A far end that turns the link away closes the near one at once, as the refusal would reach the
        // client without the link: a failed connection is never "disconnected".
        connect(pair->far.get(), &QTcpSocket::errorOccurred, pair->near.get(), close);
        pair->far->connectToHost(target_.host(), quint16(target_.port()));
        pairs_.push_back(std::move(pair));
    }
}

void CuttableLink::cut()
{
    cut_ = true;
    for (const auto& pair : pairs_) {
        pair->near->abort();
        if (pair->far)
            pair->far->abort();
    }
}

void CuttableLink::mend()
{
    cut_ = false;
    std::erase_if(pairs_,
                  [](const auto& pair) { return pair->near->state() == QAbstractSocket::UnconnectedState; });
}

} // namespace jorvex
