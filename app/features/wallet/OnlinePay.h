#pragma once

#include "core/async/Task.h"
#include "core/utils/Json.h"

#include <QUrl>

#include <functional>

namespace jorvex {

/// The address of a hosted cashier that may be opened outside the application: https, or http on this
/// machine's loopback for the development server. Anything else a server sends (a file, a share, another
/// scheme) is never handed on.
std::optional<QUrl> cashierAddress(const QString& text);

/// Opens the payment data of an online top-up as fits it: a hosted cashier in the browser, a payment code
/// as a QR code, or app-payment data to copy; then asks whether the user has paid, and runs `onPaid` when
/// so. Throws JsonError for a key of the wrong type and std::runtime_error for a cashier that may not be
/// opened; the caller then says "Failed to start payment".
Task<> launchOnlinePayPayload(QJsonObject data, std::function<Task<>()> onPaid);

} // namespace jorvex
