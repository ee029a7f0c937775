#pragma once

#include <QQmlEngine>

namespace jorvex {

/// What a call's bubble says, read from the free text that the server keeps for the call.
struct CallRecord {
    Q_GADGET
    QML_VALUE_TYPE(callRecord)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isMissed MEMBER isMissed CONSTANT)
    Q_PROPERTY(bool isVideo MEMBER isVideo CONSTANT)

public:
    QString title;
    bool isMissed = false;
    bool isVideo = false;
};

CallRecord parseCallContent(const QString& content, bool isOutgoing);

} // namespace jorvex
