/*
 * Sends one file from disk as a chunked transfer. The description becomes form fields and a body
 * that covers the whole file, and ChunkedUpload does the sending under the limits and messages of
 * filePolicy.
 */
#include "core/services/media/upload/DesktopFileUpload.h"

#include "core/services/media/upload/ChunkedUpload.h"

#include <QMimeDatabase>

namespace jorvex {
namespace {

constexpr ChunkPolicy filePolicy{.endpoint = "upload/desktop-chunk",
                                 .chunkSize = 8 * MiB,
                                 .retriesOnce = true,
                                 .cancelledText = "传输已取消",
                                 .fileChangedText = "传输期间文件已修改",
                                 .badAcknowledgementText = "文件传输进度异常"};

QString targetName(DesktopFileUpload::Target target)
{
    using enum DesktopFileUpload::Target;
    return target == selfChat ? "self-chat" : target == assistant ? "assistant" : "chat";
}

} // namespace

Task<ApiResponse<>> uploadDesktopFile(ApiClient* api, DesktopFileUpload upload)
{
    // Zero is also the default size, so a description whose size was never filled in ends here,
    // before a form is built.
    if (upload.size <= 0)
        throw MediaError(MediaError::Kind::format, "文件为空");

    FormData fields;
    fields.addField("request_id", upload.requestId).addField("target", targetName(upload.target));
    if (!upload.chatId.isEmpty())
        fields.addField("chat_id", upload.chatId);

    // MatchExtension goes by the name alone and does not open the file; an unknown extension gives
    // application/octet-stream.
    const auto type = QMimeDatabase().mimeTypeForFile(upload.name, QMimeDatabase::MatchExtension).name();
    ChunkedUpload transfer(*api, filePolicy,
                           {UploadBody::wholeFile(upload.path, upload.size), upload.name, type},
                           upload.onProgress, upload.cancel);
    // The transfer lives in this coroutine's frame, so it has to be awaited here. Handing its task
    // straight to the caller would destroy it while it is still sending.
    co_return co_await transfer.sendChunks(fields);
}

} // namespace jorvex
