#pragma once

#include "core/network/ApiClient.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/upload/UploadBody.h"

namespace jorvex {

/// What tells the chunk protocols apart.
struct ChunkPolicy {
    const char* endpoint;
    qint64 chunkSize;
    /// Whether a chunk other than the last is sent once more after a transport failure.
    bool retriesOnce;
    const char* cancelledText;
    const char* fileChangedText;
    const char* badAcknowledgementText;
};

/// Streams one file to the server, bound to the session, and to the state of the file, at its creation.
/// A refusal by the server is a reply like any other; everything else fails with a MediaError.
class ChunkedUpload : public QObject {
public:
    struct File {
        UploadBody body;
        QString name;
        QString contentType;
    };

    ChunkedUpload(ApiClient& api, ChunkPolicy policy, File file, ByteProgress onProgress, CancelToken cancel);

    /// Sends each chunk with the fields and its "size" and "offset". Yields the reply to the last chunk, or
    /// to the first that was refused.
    Task<ApiResponse<>> sendChunks(FormData fields);
    /// Sends the whole file in one request.
    Task<ApiResponse<>> sendWhole(ApiPath endpoint, FormData fields);

    /// How many bytes the server has confirmed.
    qint64 acknowledged() const { return offset_; }
    void throwIfCancelled() const;

private:
    Task<ApiResponse<>> send(ApiPath endpoint, FormData form, qint64 length);
    void checkSession() const;

    ApiClient& api_;
    const ChunkPolicy policy_;
    const File file_;
    const ByteProgress onProgress_;
    const CancelToken cancel_;
    const MediaSessionRef session_ = MediaSession::current();
    /// A client of a feature's own may upload while nobody is signed in.
    const bool needsSession_ = session_->isLive();
    const std::optional<FileStamp> stamp_;
    qint64 offset_ = 0;
};

} // namespace jorvex
