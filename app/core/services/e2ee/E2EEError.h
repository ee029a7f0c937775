#pragma once

#include "core/network/ApiResponse.h"

namespace jorvex {

/// Encryption is not possible, for a reason that its text tells the user.
class E2EEError : public std::runtime_error {
public:
    explicit E2EEError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// A device-key endpoint could not be asked. That says nothing about the keys, so it is no reason to give a
/// message up, and none to send it unencrypted.
class KeyServiceUnavailable : public E2EEError {
public:
    using E2EEError::E2EEError;
};

/// Whether a failed call may well succeed later. A token that could not be renewed just now counts too: it
/// says nothing against the request.
bool isWorthRetrying(const ApiResponse<>& response);

/// Throws what a failed call to a device-key endpoint amounts to.
[[noreturn]] void throwKeyServiceFailure(const ApiResponse<>& failure, const QString& fallbackText);

} // namespace jorvex
