#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/network/ApiResponse.h"

#include <QQmlEngine>

namespace jorvex {

inline constexpr int smsCodeLength = 6;

/// Eleven digits, the first 1 and the second 3 to 9.
bool isMainlandPhone(const QString& phone);
QString smsCodeSentText();

/// The requests for one SMS code: one at a time, and none for a minute after a code was sent.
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

    /// Follows a request that has just been made, and passes its answer on.
    Task<ApiResponse<>> send(Task<ApiResponse<>> request);

signals:
    void changed();
    void sent();

private:
    void setSecondsLeft(int seconds);

    bool sending_ = false;
    int secondsLeft_ = 0;
    Timer tick_;
};

} // namespace jorvex
