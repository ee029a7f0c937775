#pragma once

#include <QIODevice>

#include <memory>

namespace jorvex {

/// A request body that cannot be rewound. When a connection drops before the answer, Qt quietly sends the
/// request again if it can, even a POST; with this body the decision stays with the caller.
class OneShotDevice : public QIODevice {
public:
    /// The source is open for reading.
    OneShotDevice(std::unique_ptr<QIODevice> source, QObject* parent = nullptr);

    qint64 size() const override { return size_; }
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> source_;
    qint64 size_;
};

/// An open device over the bytes.
std::unique_ptr<QIODevice> deviceOver(const QByteArray& bytes);

} // namespace jorvex
