#pragma once

#include "core/services/api/Message.h"
#include "core/services/storage/Records.h"

#include <QQmlEngine>

namespace jorvex {

using MessageItemType = MsgType;
using MessageStatus = MsgStatus;

/// One user's reaction to a displayed message.
struct MessageReaction {
    Q_GADGET
    QML_VALUE_TYPE(messageReaction)
    Q_PROPERTY(QString emoji MEMBER emoji)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)

public:
    QString emoji;
    QString userId;
    QString userName;
    QDateTime createdAt;

    /// Throws JsonError for a malformed reaction.
    static MessageReaction fromJson(const Json& json);
    QJsonObject toJson() const;
    bool operator==(const MessageReaction&) const = default;
};

/// The message that a displayed one quotes. The store keeps only its id and content.
struct MessageQuote {
    Q_GADGET
    QML_VALUE_TYPE(messageQuote)
    Q_PROPERTY(QString msgId MEMBER msgId)
    Q_PROPERTY(QString senderName MEMBER senderName)
    Q_PROPERTY(QString content MEMBER content)

public:
    QString msgId;
    QString senderName;
    QString content;

    bool isEmpty() const { return msgId.isEmpty(); }
    bool operator==(const MessageQuote&) const = default;
};

/// One displayed message. An absent text is empty, an absent number 0 and an absent time invalid. In QML
/// `type` and `status` are the names of their members: "text", "redPacket", "sending".
struct MessageItem {
    Q_GADGET
    QML_VALUE_TYPE(messageItem)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString chatId MEMBER chatId)
    Q_PROPERTY(qint64 seq MEMBER seq)
    Q_PROPERTY(QString type READ typeName)
    Q_PROPERTY(QString status READ statusName)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QDateTime editedAt MEMBER editedAt)
    Q_PROPERTY(bool isOutgoing MEMBER isOutgoing)
    Q_PROPERTY(bool isRead MEMBER isRead)
    Q_PROPERTY(bool isEdited MEMBER isEdited)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted)
    Q_PROPERTY(bool isUnconfirmedPayment MEMBER isUnconfirmedPayment)
    Q_PROPERTY(bool isGif READ isGif)
    Q_PROPERTY(QString revokedBy MEMBER revokedBy)
    Q_PROPERTY(bool hasReply READ hasReply)
    Q_PROPERTY(jorvex::MessageQuote replyTo MEMBER replyTo)
    Q_PROPERTY(QVariantList reactions READ reactionVariants)
    Q_PROPERTY(QString senderId MEMBER senderId)
    Q_PROPERTY(QString senderName MEMBER senderName)
    Q_PROPERTY(QString senderAvatar MEMBER senderAvatar)
    Q_PROPERTY(QString senderNicknameColor MEMBER senderNicknameColor)
    Q_PROPERTY(QString senderPremiumType MEMBER senderPremiumType)
    Q_PROPERTY(QString senderEmojiAvatar MEMBER senderEmojiAvatar)
    Q_PROPERTY(QString mediaUrl MEMBER mediaUrl)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(qint64 mediaWidth MEMBER mediaWidth)
    Q_PROPERTY(qint64 mediaHeight MEMBER mediaHeight)
    Q_PROPERTY(qint64 mediaSize MEMBER mediaSize)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(double uploadProgress MEMBER uploadProgress)
    Q_PROPERTY(QString videoFailure MEMBER videoFailure)
    Q_PROPERTY(bool burnAfterRead MEMBER burnAfterRead)
    Q_PROPERTY(int burnAfterSeconds MEMBER burnAfterSeconds)
    Q_PROPERTY(bool burnLocked MEMBER burnLocked)
    Q_PROPERTY(int burnCountdownSeconds MEMBER burnCountdownSeconds)
    Q_PROPERTY(QString contactUserId MEMBER contactUserId)
    Q_PROPERTY(QString contactName MEMBER contactName)
    Q_PROPERTY(QString contactAvatar MEMBER contactAvatar)
    Q_PROPERTY(QString contactUsername MEMBER contactUsername)
    Q_PROPERTY(QString contactNicknameColor MEMBER contactNicknameColor)
    Q_PROPERTY(QString contactEmojiAvatar MEMBER contactEmojiAvatar)
    Q_PROPERTY(QString contactPremiumType MEMBER contactPremiumType)
    Q_PROPERTY(bool hasCoordinates READ hasCoordinates)
    Q_PROPERTY(double latitude READ latitudeOrZero)
    Q_PROPERTY(double longitude READ longitudeOrZero)
    Q_PROPERTY(QString locationTitle MEMBER locationTitle)
    Q_PROPERTY(QString address MEMBER address)

public:
    static constexpr double noProgress = -1;

    /// The row's identity in a list; unlike `id` it stays when the server confirms the message.
    QString key;
    /// The server's message id, or the client's until the server has confirmed the message.
    QString id;
    QString chatId;
    /// 0 until the server has numbered the message.
    qint64 seq = 0;
    MessageItemType type = MessageItemType::text;
    MessageStatus status = MessageStatus::sent;
    /// The text, caption, transcript, place name, card name or wallet record, as the kind has it.
    QString content;
    /// The time shown, which for a message sent from here is the local time of sending.
    QDateTime createdAt;
    QDateTime editedAt;
    bool isOutgoing = false;
    bool isRead = false;
    bool isEdited = false;
    /// The message was revoked.
    bool isDeleted = false;
    /// A plain text that merely looks like a red packet or a transfer: anyone can type one.
    bool isUnconfirmedPayment = false;
    /// Stands in for a message that this device could not decrypt. The store does not keep this flag.
    bool isPlaceholder = false;
    QString revokedBy;
    MessageQuote replyTo;
    QStringList mentions;
    QList<MessageReaction> reactions;

    QString senderId;
    QString senderName;
    QString senderAvatar;
    QString senderNicknameColor;
    QString senderPremiumType;
    QString senderEmojiAvatar;

    /// The full address; only the user's own unsent media has a local path or a data address.
    QString mediaUrl;
    QString thumbnail;
    QString fileName;
    qint64 mediaWidth = 0;
    qint64 mediaHeight = 0;
    qint64 mediaSize = 0;
    /// In milliseconds.
    qint64 duration = 0;
    /// From 0 to 1 while an upload reports its progress, else negative.
    double uploadProgress = noProgress;
    /// Why a video could not be sent.
    QString videoFailure;

    bool burnAfterRead = false;
    /// The length of the countdown that the sender chose; 0 means the default.
    int burnAfterSeconds = 0;
    /// A received message that waits to be revealed.
    bool burnLocked = false;
    /// The seconds left while the countdown runs.
    int burnCountdownSeconds = 0;

    QString contactUserId;
    QString contactName;
    QString contactAvatar;
    QString contactUsername;
    QString contactNicknameColor;
    QString contactEmojiAvatar;
    QString contactPremiumType;

    std::optional<double> latitude;
    std::optional<double> longitude;
    QString locationTitle;
    QString address;

    static MessageItem fromApiMessage(const Message& message, const QString& currentUserId);
    /// Malformed JSON in the record costs only the reactions or the location that it held.
    static MessageItem fromMessageModel(const MessageModel& model);
    MessageModel toMessageModel() const;

    /// Changes the status, and drops the upload progress or failure text that no longer goes with it.
    void setStatus(MessageStatus next);

    /// The server has not taken it: it is being sent, or has failed.
    bool isUnsent() const { return status == MessageStatus::sending || status == MessageStatus::failed; }
    bool isConfirmed() const { return seq > 0 && !isUnsent(); }
    /// A GIF by its kind, its address or its countdown caption.
    bool isGif() const;
    QString typeName() const;
    bool hasReply() const { return !replyTo.isEmpty(); }
    bool hasCoordinates() const { return latitude && longitude; }

    bool operator==(const MessageItem&) const = default;

private:
    QString statusName() const;
    QVariantList reactionVariants() const;
    double latitudeOrZero() const { return latitude.value_or(0); }
    double longitudeOrZero() const { return longitude.value_or(0); }
};

/// The kind with that name; text for any other name.
MessageItemType messageItemTypeFromName(const QString& name);

/// The display order. Numbered rows stand in sequence order; the others keep the place that their time
/// gives them.
QList<MessageItem> sortMessageItemsNewestFirst(QList<MessageItem> items);

/// Whether the media viewer offers to forward this picture or video.
bool canForwardPreviewMedia(const MessageItem& item);

} // namespace jorvex
