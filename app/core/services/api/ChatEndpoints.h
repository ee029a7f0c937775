#pragma once

#include "core/network/ApiClient.h"

// What the chat, message, member and media endpoints share in how they are called.
namespace jorvex::chat_endpoints {

template <class T = Json>
using Answer = Task<ApiResponse<T>>;

/// For a POST that only reads, or that leaves the same state however often it arrives.
inline RequestOptions repeatable()
{
    return {.repeatable = true};
}

inline ApiPath chatPath(const QString& chatId)
{
    return ApiPath("chat") / chatId;
}

inline ApiPath paged(const ApiPath& path, int page, int pageSize)
{
    return path.with("page", page).with("page_size", pageSize);
}

/// A member of the data, which has to be an object.
inline Json field(const Json& data, QAnyStringView key)
{
    data.object();
    return data[key];
}

} // namespace jorvex::chat_endpoints
