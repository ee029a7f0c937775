#pragma once

#include "core/network/ServerMessages.h"

#include <QString>

namespace jorvex {

/// A text that a server sent about a meeting, fit to show: capacity and approval in the interface's words,
/// known messages translated, and the fallback for Chinese text that a reader of another language could not
/// read.
QString friendlyMeetingError(const QString& message, const FallbackTexts& fallback);

/// What a join that waits for the host's approval says.
QString meetingWaitingForApproval();

} // namespace jorvex
