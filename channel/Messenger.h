#pragma once

#include <QHash>
#include <QVariant>

#include <functional>

namespace jorvex::channel {

/// Arguments and values are null, booleans, numbers, strings, byte arrays, and lists and maps of these.
struct MethodCall {
    QString method;
    QVariant arguments;
};

struct MethodResult {
    enum class Status { success, error, notImplemented };

    static MethodResult success(QVariant value = {}) { return {Status::success, std::move(value)}; }
    static MethodResult error(QString code, QString message)
    {
        return {Status::error, {}, std::move(code), std::move(message)};
    }
    static MethodResult notImplemented() { return {}; }

    bool isSuccess() const { return status == Status::success; }

    Status status = Status::notImplemented;
    QVariant value;
    QString errorCode;
    QString errorMessage;
};

/// Answers one call, on the UI thread, now or later.
using Reply = std::function<void(MethodResult)>;
using MethodHandler = std::function<void(const MethodCall&, Reply)>;

/// Carries method calls over named channels between the application module and its host.
class Messenger {
public:
    /// An empty handler closes the channel.
    void setHandler(const QString& channel, MethodHandler handler);
    /// A call on a channel without a handler is answered as not implemented.
    void invoke(const QString& channel, const MethodCall& call, Reply reply) const;

private:
    QHash<QString, MethodHandler> handlers_;
};

} // namespace jorvex::channel
