#pragma once

#include "domain/chat/messages/CountdownClock.h"
#include "domain/chat/models/ChatCountdown.h"

#include <QQmlEngine>

namespace jorvex {

/// The seconds that a countdown message has left on the server's clock. It wakes only when the number drops.
class CountdownTicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime start MEMBER start_ NOTIFY inputsChanged)
    /// False while nobody can see the number.
    Q_PROPERTY(bool running MEMBER running_ NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString colorKey READ colorKey NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)

public:
    explicit CountdownTicker(QObject* parent = nullptr);

    QString title() const { return countdown_.title; }
    QString colorKey() const { return countdown_.colorKey; }
    int seconds() const { return countdown_.seconds; }
    int secondsLeft() const { return secondsLeft_; }

signals:
    void inputsChanged();
    void changed();

private:
    void update();

    QString text_;
    QDateTime start_;
    bool running_ = true;
    ChatCountdown countdown_;
    int secondsLeft_ = 0;
    Lease<CountdownClock> clock_ = countdownClockProvider();
    Timer tick_;
};

} // namespace jorvex
