#pragma once

#include "core/async/Task.h"

namespace jorvex {

class SystemSettingsService;

/// Whether a refusal is about encryption.
bool isStrictCryptoSendError(const QString& error);

/// Tells the user why a text was not sent, with help where strict encryption is the reason. The error is
/// in the interface language already.
Task<> presentMessageSendError(QObject* owner, SystemSettingsService* settings, QString error);

} // namespace jorvex
