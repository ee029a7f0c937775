#pragma once

#include <QString>

// The server words its encryption problems in Simplified Chinese, whatever the interface language, and
// these functions recognise them by their phrases.

namespace jorvex {

enum class CryptoOperation { send, edit };

/// Whether a refusal says that the server's mode is no longer the one that the request was made for.
bool signalsCryptoModeChange(const QString& serverMessage, CryptoOperation operation);

/// An answer of the send or edit endpoint in the interface language.
QString localizeCryptoServerMessage(const QString& serverMessage, CryptoOperation operation);

/// What the user can do about an encryption that failed in the strict mode.
QString strictCryptoFailureMessage(const QString& error, CryptoOperation operation);

/// An answer of the device-key endpoints in the interface language.
QString localizeE2eeServerMessage(const QString& serverMessage);

QString unsupportedInStrictModeText();
QString keyRegistrationFailedText();
QString keyLookupFailedText();

} // namespace jorvex
