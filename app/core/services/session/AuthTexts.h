#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/network/ApiResponse.h"
#include "core/network/ServerMessages.h"

namespace jorvex {

inline QString pickText(const FallbackTexts& texts)
{
    return pickText(texts.zhCN, texts.zhTW, texts.en);
}

/// The response with the message of a failure in the interface language.
inline ApiResponse<> localizeAuthResponseMessage(ApiResponse<> response, const FallbackTexts& fallback)
{
    if (!response.isSuccess())
        response.message = localizeServerMessage(response.message, fallback);
    return response;
}

} // namespace jorvex
