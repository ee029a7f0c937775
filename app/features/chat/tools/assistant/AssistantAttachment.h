#pragma once

#include "core/network/ApiClient.h"
#include "core/services/media/MediaError.h"
#include "domain/chat/summaries/FileAssistantItem.h"

namespace jorvex {

/// A file of the file assistant, downloaded into a private folder of its own that goes with it.
class AssistantAttachment {
public:
    AssistantAttachment() = default;
    AssistantAttachment(QString folder, QString file) : folder_(std::move(folder)), file_(std::move(file)) {}

    const QString& file() const { return file_; }
    bool isEmpty() const { return folder_.isEmpty(); }
    /// Deletes the folder with the file; one still in use gets one more try a moment later.
    void dispose() const;

private:
    QString folder_;
    QString file_;
};

/// Where the private folders lie: the application's own temporary folder, by default.
QString assistantTemporaryRoot();
/// Deletes what an earlier run left in that folder.
void sweepAssistantFiles();

struct AssistantDownload {
    CancelToken cancel;
    ByteProgress progress;
    /// The start of the private folder's name.
    QString prefix = QStringLiteral("assistant-private-");
    /// A size of 0 stands for an unknown one, which is not checked.
    bool sizeMayBeUnknown = false;
    /// The temporary root unless given.
    QString root;
};

/// Downloads the item into a fresh folder of its own. Throws a MediaError, leaving nothing behind, when its
/// name cannot be a file's, the download fails or is cancelled, or the length is not the item's size.
Task<AssistantAttachment> loadAssistantAttachment(ApiClient* api, FileAssistantItem item,
                                                  AssistantDownload how = {});

} // namespace jorvex
