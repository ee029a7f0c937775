#pragma once

#include "core/utils/RecentKeys.h"

#include <QStringList>

namespace jorvex {

/// Lets a message raise one alert, however often it arrives.
class MessageAlertLedger {
public:
    /// Whether an alert may be raised. A message without an id always may.
    bool claim(const QString& account, const QString& chatId, const QString& messageId)
    {
        return messageId.isEmpty() || claims_.remember({account, chatId, messageId});
    }

private:
    static constexpr int capacity = 512;
    RecentKeys<QStringList> claims_{capacity};
};

} // namespace jorvex
