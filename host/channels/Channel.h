#pragma once

#include "channel/Messenger.h"

#include <QImage>
#include <QObject>

#include <optional>

namespace jorvex::host {

using channel::MethodCall;
using channel::MethodResult;
using channel::Reply;

/// The host's end of one named channel.
class Channel : public QObject {
public:
    virtual void handle(const MethodCall& call, Reply reply) = 0;
};

/// An argument of exactly this type; QVariant's own accessors would take 1 for true and "2" for 2.
template <class T>
std::optional<T> argumentAs(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

/// The picture that three arguments stand for; null unless there are exactly as many pixels as the size
/// says, and at most maxBitmapPixels.
QImage bitmapArgument(const QVariant& width, const QVariant& height, const QVariant& rgba);

/// Success with the bytes, or with null when there are none.
MethodResult bytesOrNull(const QByteArray& bytes);

} // namespace jorvex::host
