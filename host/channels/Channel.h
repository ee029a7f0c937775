#pragma once

#include "channel/Messenger.h"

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

/// Success with the bytes, or with null when there are none.
inline MethodResult bytesOrNull(const QByteArray& bytes)
{
    return MethodResult::success(bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

} // namespace jorvex::host
