#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/network/ApiResponse.h"

#include <QQmlEngine>

#include <functional>

namespace jorvex {

inline constexpr int smsCodeLength = 6;

/// Eleven digits, the first 1 and the second 3 to 9.
bool isMainlandPhone(const QString& phone);
QString smsCodeSentText();

/// What came of asking for a code.
struct SmsCodeAnswer {
    enum Outcome {
        /// The form's rule refused the number, and nothing was asked.
        refusedPhone,
        /// A code is on its way or was sent within the minute, and nothing was asked.
        notAsked,
        sent,
        /// The server's reason is the message.
        failed,
    };

    Outcome outcome;
    QString message;
};

/// The requests for one SMS code of a form: one at a time, and none for a minute after a code was sent.
class SmsCode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Codes belong to page states")
    Q_PROPERTY(bool sending READ isSending NOTIFY changed)
    Q_PROPERTY(int secondsLeft MEMBER secondsLeft_ NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)

public:
    bool isSending() const { return sending_; }
    bool canSend() const { return !sending_ && secondsLeft_ == 0; }

    using PhoneRule = std::function<bool(const QString& phone)>;
    using Sender = std::function<Task<ApiResponse<>>(const QString& phone)>;

    /// Asks for a code for the number, unless the form's rule refuses it or a code is on its way or was just
    /// sent. The form words the outcome in its own way.
    Task<SmsCodeAnswer> request(QString phone, PhoneRule accepts, Sender send);

signals:
    void changed();
    /// A request is going out: what the form said about the last one no longer holds.
    void asking();
    void sent();

private:
    void setSecondsLeft(int seconds);

    bool sending_ = false;
    int secondsLeft_ = 0;
    Timer tick_;
};

} // namespace jorvex
