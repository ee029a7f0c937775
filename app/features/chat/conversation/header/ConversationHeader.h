#pragma once

#include "core/services/session/SystemSettingsService.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// The line under a conversation's name.
struct ConversationSubtitle {
    QString text;
    /// Follows the text, in green.
    QString onlineText;
    bool isTyping = false;

    bool operator==(const ConversationSubtitle&) const = default;
};

/// `typist` is the name of whoever began to type last, which may be blank.
ConversationSubtitle conversationSubtitle(const ChatStanding& standing, const std::optional<QString>& typist,
                                          bool mayShowOnline);

/// What the top bar says besides the name.
class ConversationHeader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString emojiStatus READ emojiStatus NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString onlineText READ onlineText NOTIFY changed)
    Q_PROPERTY(bool typing READ isTyping NOTIFY changed)
    /// The unread messages of all other conversations.
    Q_PROPERTY(int otherUnread READ otherUnread NOTIFY otherUnreadChanged)

public:
    ConversationHeader(const ConversationContext& context, const ChatListNotifier& inbox,
                       const SystemSettingsNotifier& settings);

    QString nicknameColor() const;
    QString premiumType() const;
    QString emojiStatus() const;
    QString subtitle() const { return subtitle_.text; }
    QString onlineText() const { return subtitle_.onlineText; }
    bool isTyping() const { return subtitle_.isTyping; }
    int otherUnread() const;

signals:
    void changed();
    void otherUnreadChanged();

private:
    QString decoration(QString ContactItem::* ofContact, QString Chat::* ofChat,
                       QString ChatItem::* ofRow) const;
    void update();

    const ConversationContext& context_;
    const ChatListNotifier& inbox_;
    const SystemSettingsNotifier& settings_;
    ConversationSubtitle subtitle_;
};

} // namespace jorvex
