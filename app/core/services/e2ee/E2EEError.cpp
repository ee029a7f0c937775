/*
 * Turns a failed key-endpoint answer into an exception whose class tells callers whether another
 * try may help, worded by the localised server text or, when that is blank, by the fallback.
 */
#include "core/services/e2ee/E2EEError.h"

#include "core/services/e2ee/CryptoTexts.h"
#include "core/utils/Text.h"

namespace jorvex {

bool isWorthRetrying(const ApiResponse<>& response)
{
    constexpr int unauthorized = 401;
    return response.isRetryable() || response.httpStatus == unauthorized;
}

void throwKeyServiceFailure(const ApiResponse<>& failure, const QString& fallbackText)
{
    const auto text = firstNonBlank({localizeE2eeServerMessage(failure.message), fallbackText});
    if (isWorthRetrying(failure))
        throw KeyServiceUnavailable(text);
    throw E2EEError(text);
}

} // namespace jorvex
