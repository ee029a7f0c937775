#pragma once

#include "core/async/Coordination.h"
#include "core/network/ApiClient.h"
#include "core/services/api/MessageContent.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// What became of one recipient of a broadcast. Stored by name.
enum class BroadcastResult {
    /// The server accepted the copy.
    sent,
    /// A text waits in the offline queue.
    queued,
    /// Nothing reached the recipient; sending again is safe.
    failed,
    /// A request with a recorded message id may have arrived; only asking the server settles it.
    unknown,
    /// Chosen and not tried yet.
    pending,
};

QString broadcastResultName(BroadcastResult result);
std::optional<BroadcastResult> broadcastResultFromName(const QString& name);

struct BroadcastAttachment {
    /// A countdown GIF: each copy carries the countdown caption.
    bool countdown = false;
    /// The picked file, or the stored file name of a batch whose upload is done.
    QString path;
    bool video = false;

    QString name() const { return path.section('/', -1); }
};

/// The attachment is empty or larger than the server allows; `limitMib` is that limit.
class BroadcastSizeError : public std::runtime_error {
public:
    explicit BroadcastSizeError(qint64 limitMib)
        : std::runtime_error("attachment size out of range"), limitMib(limitMib)
    {
    }
    qint64 limitMib;
};

/// One photo or video sent separately to many friends. It uploads once, writes down before every request
/// which message id goes into which chat, and keeps all of it in protected storage for the account, so that a
/// stopped or crashed batch resumes without sending anybody a second copy.
class BroadcastBatch : public QObject {
public:
    BroadcastBatch(BroadcastAttachment attachment, QString accountUuid);

    static QString storageKey(const QString& accountUuid) { return "broadcast.media.v1." + accountUuid; }
    /// The batch stored for the account, if any. Throws for a stored text that does not read.
    static Task<std::unique_ptr<BroadcastBatch>> restore(QString accountUuid);
    /// The checkpoint's JSON, and the batch read back from it. fromJson throws std::runtime_error.
    QJsonObject toJson() const;
    static std::unique_ptr<BroadcastBatch> fromJson(const QJsonObject& json, const QString& accountUuid);

    /// Throws "Attachment changed. Select again." or a storage error.
    Task<> checkpoint();
    /// Uploads the attachment unless it is uploaded already. Throws BroadcastSizeError and upload errors.
    Task<> prepare(std::function<void(double)> onProgress);
    /// Sends one copy and yields its result; the caller stores it and writes the checkpoint.
    Task<BroadcastResult> send(ContactItem contact);
    /// Asks whether the recorded send reached the server: yes, no, or cannot tell.
    Task<std::optional<bool>> check(QString key);
    Task<> discard();
    /// A stopped batch gets a fresh token.
    void resume();
    void stop() { cancel_.cancel(); }

    const BroadcastAttachment& attachment() const { return attachment_; }
    const QString& accountUuid() const { return accountUuid_; }
    /// In the order in which they were first given.
    QStringList keys() const { return order_; }
    std::optional<BroadcastResult> result(const QString& key) const;
    void setResult(const QString& key, BroadcastResult result);
    bool holds(BroadcastResult result) const;
    bool isUploaded() const { return media_.has_value(); }
    QString messageId(const QString& key) const { return ids_.value(key); }
    QString room(const QString& key) const { return rooms_.value(key); }

private:
    bool isActive(const QString& key) const;
    Task<MediaInfo> uploadVideo(std::function<void(double)> onProgress);
    Task<MediaInfo> uploadPhoto(std::function<void(double)> onProgress);

    BroadcastAttachment attachment_;
    QString accountUuid_;
    CancelToken cancel_;
    QHash<QString, QString> ids_;
    QHash<QString, QString> rooms_;
    std::optional<qint64> size_;
    std::optional<qint64> modified_;
    std::optional<MediaInfo> media_;
    QStringList order_;
    QHash<QString, BroadcastResult> results_;
};

} // namespace jorvex
