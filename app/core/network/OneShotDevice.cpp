#include "core/network/OneShotDevice.h"

#include <QBuffer>

namespace jorvex {

OneShotDevice::OneShotDevice(std::unique_ptr<QIODevice> source, QObject* parent)
    : QIODevice(parent), source_(std::move(source)), size_(source_->size())
{
    QIODevice::open(ReadOnly | Unbuffered);
}

qint64 OneShotDevice::readData(char* data, qint64 maxSize)
{
    const auto wanted = std::min(maxSize, size_ - pos());
    if (wanted == 0)
        return 0;
    // A file that shrank is an error: Qt would wait for the announced length for ever.
    const auto count = source_->read(data, wanted);
    return count > 0 ? count : -1;
}

std::unique_ptr<QIODevice> deviceOver(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace jorvex
