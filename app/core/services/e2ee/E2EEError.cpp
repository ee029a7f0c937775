#include "core/services/e2ee/E2EEError.h"

#include "core/services/e2ee/CryptoTexts.h"
#include "core/utils/Text.h"

namespace jorvex {

void throwKeyServiceFailure(const ApiResponse<>& failure, const QString& fallbackText)
{
    constexpr int unauthorized = 401;
    const auto text = firstNonBlank({localizeE2eeServerMessage(failure.message), fallbackText});
    if (failure.isRetryable() || failure.httpStatus == unauthorized)
        throw KeyServiceUnavailable(text);
    throw E2EEError(text);
}

} // namespace jorvex
