#pragma once

#include "core/services/media/MediaReference.h"
#include "shared/attachments/ChatAttachment.h"

namespace jorvex {

class FileChooser;
class FileLauncher;

/// Downloads, opens, reveals and saves what others have sent. A download goes on when the view that asked for
/// it has gone, and all who want the same file share it.
class AttachmentService : public QObject {
    Q_OBJECT

public:
    enum class Opening { withDefaultApp, inFolder };

    AttachmentService(HttpTransport& network, FileChooser& chooser, FileLauncher& launcher);

    /// The local copy, or the failure of ChatAttachment::download.
    Task<QString> download(const ChatAttachment& attachment);
    /// From 0 to 1 while that file is being downloaded.
    std::optional<qreal> progressOf(const QString& file) const;
    /// Opens the downloaded copy, or reveals it when it could be a program. False when the desktop refuses.
    bool launch(const ChatAttachment& attachment, Opening how = Opening::withDefaultApp);

    // Whole actions of the user's. They never fail: the message bar tells how they went.
    Task<> open(QString reference, QString name, Opening how);
    /// Asks where to save a file or a voice note.
    Task<> saveAs(QString reference, QString name);
    /// The same for a picture or a video; tells whether it was saved. Without a text the usual one is shown.
    Task<bool> saveMedia(MediaReference source, bool isVideo, QString failureText = {});
    /// The desktop has no share sheet, so a file is shared from the file manager.
    void share(const QString& file);

signals:
    /// The download of this file has begun, moved on or ended.
    void downloadChanged(const QString& file);

private:
    Task<QString> transfer(ChatAttachment attachment);

    HttpTransport& network_;
    FileChooser& chooser_;
    FileLauncher& launcher_;
    KeyedSingleFlight<QString, QString> downloads_;
    QHash<QString, int> percents_;
};

extern const Provider<AttachmentService> attachmentServiceProvider;

void showAttachmentBlocked();
void showOpenFailure();

/// "512 B", "1.5 KB", "2.0 MB" or "1.0 GB".
QString formatFileSize(qint64 bytes);

} // namespace jorvex
