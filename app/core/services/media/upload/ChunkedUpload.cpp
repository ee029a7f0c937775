/*
 * Sends a file body either in acknowledged chunks or in one request. Both ways go through send,
 * which checks the session, the cancellation and the file itself before each request. They share
 * offset_, the start of the next part, which moves on only after the server has confirmed the
 * chunk before it.
 */
#include "core/services/media/upload/ChunkedUpload.h"

namespace jorvex {

// The stamp taken here is what send compares the file with later. It reads file_ and not the
// parameter, which has been moved from by then.
ChunkedUpload::ChunkedUpload(ApiClient& api, ChunkPolicy policy, File file, ByteProgress onProgress,
                             CancelToken cancel)
    : api_(api),
      policy_(policy),
      file_(std::move(file)),
      onProgress_(std::move(onProgress)),
      cancel_(std::move(cancel)),
      stamp_(FileStamp::of(file_.body.path()))
{
}

Task<ApiResponse<>> ChunkedUpload::sendChunks(FormData fields)
{
    const auto size = file_.body.size();
    fields.addField("size", QString::number(size));
    for (;;) {
        // With chunks of 2 MiB, a body of 5 MiB goes as 2, 2 and 1 MiB, the last at offset 4 MiB.
        const auto length = std::min(policy_.chunkSize, size - offset_);
        const bool isLast = offset_ + length == size;
        const auto form = FormData(fields).addField("offset", QString::number(offset_));

        auto reply = co_await send(policy_.endpoint, form, length);
        // Only a failure on the client's side is tried again, once and at the same offset. A
        // failed last chunk goes back to the caller as it is.
        if (reply.code == clientFailureCode && policy_.retriesOnce && !isLast && !cancel_.isCancelled())
            reply = co_await send(policy_.endpoint, form, length);
        if (isLast || !reply.isSuccess())
            co_return reply;
        // A missing number compares unequal too, so a reply without "next" also ends the upload.
        if (reply.data["next"].tryInteger() != offset_ + length)
            throw MediaError(MediaError::Kind::transfer, policy_.badAcknowledgementText);
        offset_ += length;
    }
}

Task<ApiResponse<>> ChunkedUpload::sendWhole(ApiPath endpoint, FormData fields)
{
    // Chunks may have been tried before, and the single request must begin at the first byte.
    offset_ = 0;
    return send(std::move(endpoint), std::move(fields), file_.body.size());
}

Task<ApiResponse<>> ChunkedUpload::send(ApiPath endpoint, FormData form, qint64 length)
{
    checkSession();
    throwIfCancelled();
    const auto size = file_.body.size();
    const auto now = FileStamp::of(file_.body.path());
    // A change of size or time between requests would join parts of two different files into one
    // upload.
    if (!now || !stamp_ || now->size != size || now->modified != stamp_->modified)
        throw MediaError(MediaError::Kind::file, policy_.fileChangedText);
    const auto part = file_.body.slice(offset_, length);
    if (!part.open())
        throw MediaError(MediaError::Kind::file, "Media could not be read");

    part.addTo(form, file_.name, file_.contentType);
    // The request counts the whole multipart body, of which the file's bytes are only a share.
    const auto report = [self = QPointer(this), offset = offset_, length, size](qint64 sent, qint64 total) {
        // At offset 4 MiB with a part of 1 MiB, half the request sent reports 4.5 MiB. The guarded
        // pointer covers a report that comes after this object is gone.
        if (self && self->onProgress_ && total > 0 && !self->cancel_.isCancelled())
            self->onProgress_(offset + qint64(double(sent) / double(total) * double(length)), size);
    };
    const auto reply = co_await api_.upload(endpoint, form, {.cancel = cancel_, .onSendProgress = report});
    // The session may have ended during the transfer, and its reply must not then be used.
    checkSession();
    co_return reply;
}

void ChunkedUpload::checkSession() const
{
    if (needsSession_)
        session_->check();
}

void ChunkedUpload::throwIfCancelled() const
{
    if (cancel_.isCancelled())
        throw MediaError(MediaError::Kind::cancelled, policy_.cancelledText);
}

} // namespace jorvex
