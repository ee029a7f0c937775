/*
 * Asks the server for what a chat has shared. The window of media messages is posted for, checked
 * and then decrypted by the decoder, while pages and counts are plain GET requests whose records
 * parse themselves. The API client and the encryption service are held by reference and must
 * outlive this object.
 */
#include "core/services/api/ChatMediaService.h"

#include "core/network/ApiClient.h"
#include "core/services/api/ChatEndpoints.h"
#include "core/services/api/MessageDecoder.h"
#include "core/services/e2ee/E2EEService.h"

namespace jorvex {
namespace {

using namespace chat_endpoints;

// The enumerator's value is the index, so the names must stay in the order of SharedKind: 0 gives
// "media" and 3 gives "voice". at() throws for a value beyond the array.
QString wireName(SharedKind kind)
{
    constexpr std::array names{"media", "file", "link", "voice"};
    return names.at(static_cast<size_t>(kind));
}

} // namespace

const Provider<ChatMediaService> chatMediaServiceProvider{
    Lifetime::account,
    [] { return std::make_unique<ChatMediaService>(apiClientProvider(), e2eeServiceProvider()); }};

ChatMediaService::ChatMediaService(ApiClient& api, E2EEService& e2ee)
    : api_(api), decoder_(std::make_unique<MessageDecoder>(e2ee))
{
}

// Defined here because the header only declares MessageDecoder, and unique_ptr needs the complete
// type to delete it.
ChatMediaService::~ChatMediaService() = default;

// A coroutine, so it takes the chat id by value: a reference could dangle once it is suspended.
Answer<MediaWindow> ChatMediaService::mediaWindow(QString chatId, qint64 seq, bool newer)
{
    const auto readItems = [](const Json& data) {
        // next_seq is checked along with the messages, although only the messages are returned, so
        // that the last step can read it from the raw response without a further test.
        if (!data["messages"].isArray() || !data["next_seq"].tryInteger())
            throw JsonError("not a media window");
        return data["messages"].items();
    };
    const QJsonObject body{{"chat_id", chatId}, {"seq", seq}, {"direction", newer ? "newer" : "older"}};
    const auto response = co_await api_.post("message/media/window", body, repeatable());
    const auto window = co_await decoder_->decodeList(response.read(readItems, "a media window"));
    // The items come from the decoded window but next_seq from the raw response, so both must be
    // usable.
    if (!window.isSuccess() || !response.hasData())
        co_return window.failure();
    co_return {window.code, {}, MediaWindow{*window.data, response.data["next_seq"].integer()}};
}

Answer<ChatMediaResult> ChatMediaService::getChatMedia(const QString& chatId, SharedKind kind, int page)
{
    return api_.get(ApiPath("message/media")
                        .with("chat_id", chatId)
                        .with("type", wireName(kind))
                        .with("page", page)
                        .with("limit", sharedPageSize),
                    &ChatMediaResult::fromJson);
}

Answer<ChatMediaCounts> ChatMediaService::getChatMediaCounts(const QString& chatId)
{
    return api_.get(ApiPath("message/media/count").with("chat_id", chatId), &ChatMediaCounts::fromJson);
}

} // namespace jorvex
