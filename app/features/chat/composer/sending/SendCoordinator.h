#pragma once

#include "domain/chat/messages/SendOptions.h"
#include "features/chat/composer/sending/BatchSender.h"

namespace jorvex {

class ConversationContext;
class SystemSettingsService;
struct VoiceRecordData;

/// Decides what is sent from one open conversation, with which flags, and what the user sees around it. The
/// sends themselves belong to the account.
class SendCoordinator : public QObject {
    Q_OBJECT

public:
    SendCoordinator(ConversationContext& context, BatchSender& batches, ChatListNotifier& inbox,
                    SystemSettingsService& settings);

    bool burnsAfterRead() const { return burnAfterRead_; }
    void setBurnAfterRead(bool burns) { burnAfterRead_ = burns; }

    /// Whether the message being answered, if any, may be quoted; if not, the reply is called off.
    bool checkQuote();
    /// Sends a text, as the answer to the reply target when there is one.
    void sendText(const QString& text, const QStringList& mentions = {});
    /// Without a picture to carry it the caption goes first, as a text.
    void sendDrafts(const QList<PendingImage>& drafts, const QString& caption, const QStringList& mentions);
    Task<> edit(MessageItem message, QString text);
    void sendCustomEmoji(const MediaReference& picture);
    void sendVoice(const VoiceRecordData& recording);

signals:
    /// The text is not in the conversation, and will not get there.
    void textRejected(const QString& text, const jorvex::TextOptions& options);

private:
    Task<> post(QString text, TextOptions options);
    void sendHostedEmoji(const QString& address);
    Task<> sendLocalEmoji(QString path);
    Task<> sendGif(QString path);
    bool allowCountdown() const;
    void announce(const QString& preview, MessageContentType type);

    ConversationContext& context_;
    BatchSender& batches_;
    ChatListNotifier& inbox_;
    SystemSettingsService& settings_;
    bool burnAfterRead_ = false;
};

} // namespace jorvex
