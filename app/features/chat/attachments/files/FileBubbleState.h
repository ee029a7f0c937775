#pragma once

#include "domain/chat/messages/MessageItem.h"
#include "shared/attachments/AttachmentService.h"

#include <QColor>

namespace jorvex {

/// How the file of one message stands on this device, and what a click on it does.
class FileBubbleState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::MessageItem message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(bool downloaded READ isDownloaded NOTIFY changed)
    /// From 0 to 1 while the file goes up or down, else negative.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)

public:
    explicit FileBubbleState(QObject* parent = nullptr);

    const MessageItem& message() const { return message_; }
    void setMessage(const MessageItem& message);
    QString icon() const;
    QColor tint() const;
    bool isDownloading() const { return attachments_.progressOf(file_).has_value(); }
    bool isDownloaded() const { return hasCopy_ && !isDownloading(); }
    qreal progress() const;

    /// Downloads the file or, once it is there, opens it.
    Q_INVOKABLE void activate() { downloadOrOpen(); }

signals:
    void changed();

private:
    Task<> downloadOrOpen();
    Task<> openFile(ChatAttachment attachment);
    /// Whether the local copy may be used; one that may not is forgotten.
    Task<bool> authorize(ChatAttachment attachment);
    Task<> showFileOptions(ChatAttachment attachment);

    AttachmentService& attachments_ = attachmentServiceProvider();
    MessageItem message_;
    /// Empty for a file that cannot be had.
    QString file_;
    bool hasCopy_ = false;
};

} // namespace jorvex
