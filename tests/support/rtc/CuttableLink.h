#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>
#include <vector>

namespace jorvex {

/// A TCP link to another address on this machine that a test can cut: while cut it drops every connection
/// and takes no new one, as a network that has gone would.
class CuttableLink : public QObject {
public:
    explicit CuttableLink(QUrl target);

    /// The address that leads to the target while the link holds.
    QUrl url() const;
    void cut();
    void mend();

private:
    struct Pair {
        std::unique_ptr<QTcpSocket> near;
        std::unique_ptr<QTcpSocket> far;
    };
    void accept();

    QUrl target_;
    QTcpServer listener_;
    std::vector<std::shared_ptr<Pair>> pairs_;
    bool cut_ = false;
};

} // namespace jorvex
