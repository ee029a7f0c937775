#pragma once

#include "core/async/Clock.h"
#include "core/services/api/ChatRecords.h"

#include <QtQmlIntegration>

namespace jorvex {

/// A message that a search in one conversation found, as its row shows it.
struct MessageHit {
    Q_GADGET
    QML_VALUE_TYPE(messageHit)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString senderName MEMBER senderName CONSTANT)
    Q_PROPERTY(QString senderAvatar MEMBER senderAvatar CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)

public:
    QString id;
    QString senderName;
    QString senderAvatar;
    QString text;
    QString time;

    /// The excerpt is cut to more than a row's two lines can show, on one line.
    static MessageHit from(const SearchMessageItem& item, const QString& unknownSender);

    bool operator==(const MessageHit&) const = default;
};

/// The time of a hit, with as much of its date as differs from today's.
QString hitTimeLabel(const QDateTime& time, const QDateTime& now = Clock::now());

} // namespace jorvex
