#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiResponse.h"
#include "domain/chat/messages/MessageBody.h"
#include "domain/chat/messages/timeline/RowRules.h"

namespace jorvex {

class ApiClient;
class FormData;

/// Prepares and uploads what an outgoing row holds on this device.
class AttachmentUploader : public QObject {
public:
    struct Job {
        MessageItem row;
        bool skipCompress = false;
        CancelToken cancel;
        /// Shows the progress, and a video's cover, on the row.
        std::function<void(const RowEdit&)> report;
    };

    /// The server did not take the upload.
    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit AttachmentUploader(ApiClient& api) : api_(api) {}

    /// The body to post. Throws a Refusal, or another std::exception for whatever else went wrong.
    Task<MessageBody> upload(Job job);

private:
    Task<MessageBody> uploadImageFile(Job job);
    Task<MessageBody> uploadInlineImage(Job job);
    Task<MessageBody> uploadFile(Job job);
    Task<MessageBody> uploadVideo(Job job);
    Task<MessageBody> uploadVoice(Job job);

    ApiClient& api_;
};

/// What a failed video row says about the error that stopped it.
QString videoFailureText(const std::exception& error);

} // namespace jorvex
