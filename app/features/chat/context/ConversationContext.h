#pragma once

#include "domain/chat/list/ChatEntries.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "features/chat/context/ConversationRequests.h"
#include "features/chat/context/WriteAccess.h"
#include "shared/appearance/ChatAppearance.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace jorvex {

/// What the opener of a conversation says about it.
struct ConversationTarget {
    QString chatId;
    ChatType type = ChatType::privateChat;
    QString name;
    QString avatar;
    /// Shown in the home shell's content pane, not as a page of its own.
    bool embedded = false;
};

/// What the frame, the timeline and the composer of one open conversation share, and in requests() the
/// signals by which they reach one another. It is complete from its construction and never changes its chat
/// or its account.
class ConversationContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    Q_PROPERTY(QString chatId READ chatId CONSTANT)
    Q_PROPERTY(bool isPrivate READ isPrivate CONSTANT)
    Q_PROPERTY(bool isGroup READ isGroup CONSTANT)
    Q_PROPERTY(bool isChannel READ isChannel CONSTANT)
    Q_PROPERTY(bool embedded READ isEmbedded CONSTANT)
    Q_PROPERTY(jorvex::ChatAppearance* appearance READ appearance CONSTANT)
    Q_PROPERTY(jorvex::ConversationRequests* requests READ requests CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY detailsChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY detailsChanged)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY detailsChanged)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY accessChanged)
    /// Whether messages are being picked; the timeline's action bar then takes the composer's place.
    Q_PROPERTY(bool selecting READ isSelecting WRITE setSelecting NOTIFY selectingChanged)

public:
    explicit ConversationContext(ConversationTarget target, QObject* parent = nullptr);

    const ConversationTarget& target() const { return target_; }
    const QString& chatId() const { return target_.chatId; }
    ChatType type() const { return target_.type; }
    bool isPrivate() const { return type() == ChatType::privateChat; }
    bool isGroup() const { return type() == ChatType::group; }
    bool isChannel() const { return type() == ChatType::channel; }
    bool isEmbedded() const { return target_.embedded; }
    /// The signed-in user's uuid.
    const QString& userId() const { return userId_; }

    MessageListNotifier& messages() const { return *messages_; }
    ChatAppearance* appearance() const { return appearance_.get(); }
    ConversationRequests* requests() const { return requests_; }
    /// The first page of members, which is fetched when first asked for.
    ChatMembersEntry& members();

    // These follow detailsChanged.
    /// The server's record as last seen; null until it has loaded.
    const Chat* chat() const { return standing_.record ? &*standing_.record : nullptr; }
    /// Null when the inbox has no row for this chat.
    const ChatRef& row() const { return row_; }
    /// The other user of a private chat, if a contact.
    const std::optional<ContactItem>& contact() const { return contact_; }
    QString title() const;
    QString avatar() const;
    bool isSelf() const;
    ChatRole myRole() const { return chat() ? chat()->myRole : ChatRole::none; }
    /// The other user of a private chat as far as known now, else empty.
    QString peerId() const;
    /// The same, waiting for the record if need be; when there is none it tells the user so.
    Task<QString> resolvePrivatePeer();

    // These follow accessChanged, which also comes as a mute runs out.
    const ChatStanding& standing() const { return standing_; }
    const WriteAccess& access() const { return access_; }
    bool canWrite() const { return access_.isAllowed(); }
    /// Whether this may be sent here; a refusal is shown as a toast.
    bool checkContent(const QString& text, bool media);

    // The message being answered or edited. There is never one of each.
    const std::optional<MessageItem>& replyTarget() const { return replyTarget_; }
    const std::optional<MessageItem>& editTarget() const { return editTarget_; }
    Q_INVOKABLE void startReply(const jorvex::MessageItem& message) { setTargets(message, {}); }
    Q_INVOKABLE void startEdit(const jorvex::MessageItem& message) { setTargets({}, message); }
    Q_INVOKABLE void clearTarget() { setTargets({}, {}); }

    bool isSelecting() const { return selecting_; }
    void setSelecting(bool selecting);

    /// Opens a user's profile: as the shell's panel when embedded, else as a page.
    Q_INVOKABLE void openUserProfile(const QString& userId, const QString& name, const QString& avatar);
    /// Calls the other user of a private chat.
    Q_INVOKABLE void startCall(bool video) { call(video); }
    Q_INVOKABLE void openFavorites();
    /// A message bar that leaves sooner than the usual one.
    Q_INVOKABLE static void showShortBar(const QString& text);

signals:
    void detailsChanged();
    void accessChanged();
    void targetChanged();
    void selectingChanged();

private:
    void updateDetails();
    void updateAccess();
    void setTargets(std::optional<MessageItem> reply, std::optional<MessageItem> edit);
    Task<> showProfilePage(QString address);
    Task<> call(bool video);

    const ConversationTarget target_;
    ConversationRequests* const requests_ = new ConversationRequests(this);
    const QString userId_;
    Lease<MessageListNotifier> messages_;
    Lease<ChatDetailEntry> detail_;
    Lease<ChatAppearance> appearance_;
    Lease<MuteStatusEntry> mute_;
    Lease<ChatMembersEntry> members_;

    ChatStanding standing_;
    ChatRef row_;
    std::optional<ContactItem> contact_;
    WriteAccess access_;
    Timer muteTick_;
    std::optional<MessageItem> replyTarget_;
    std::optional<MessageItem> editTarget_;
    bool selecting_ = false;
};

} // namespace jorvex
