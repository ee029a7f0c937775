#pragma once

#include "domain/chat/search/ChatHistorySearch.h"
#include "domain/contacts/book/ContactItem.h"

#include <QQmlEngine>

namespace jorvex {

/// One line of global search's results: a section's title, a conversation, the self row, a contact or a
/// stored message.
struct GlobalSearchRow {
    Q_GADGET
    QML_VALUE_TYPE(globalSearchRow)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString colorSeed MEMBER colorSeed CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString emojiStatus MEMBER emojiStatus CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString sender MEMBER sender CONSTANT)
    Q_PROPERTY(QString before MEMBER before CONSTANT)
    Q_PROPERTY(QString match MEMBER match CONSTANT)
    Q_PROPERTY(QString after MEMBER after CONSTANT)
    /// A section's title holds nothing that takes the keyboard.
    Q_PROPERTY(bool isSection READ isSection CONSTANT)

public:
    bool isSection() const { return kind == QLatin1String("section"); }

    /// "section", "chat", "self", "contact" or "message".
    QString kind;
    QString key;
    QString title;
    /// A conversation's last message, a contact's "@username".
    QString detail;
    QString avatar;
    QString colorSeed;
    QString premiumType;
    QString nicknameColor;
    QString emojiStatus;
    QString time;
    // A message's text around the first place where the query stands.
    QString sender;
    QString before;
    QString match;
    QString after;

    bool operator==(const GlobalSearchRow&) const = default;
};

/// What matched a query, before it is drawn.
struct GlobalSearchMatches {
    static constexpr int shownPerSection = 5;

    QList<ChatRef> chats;
    std::optional<ContactItem> self;
    QList<ContactItem> contacts;
    /// Whether anything of the contact book matched, the self contact's own entry too, although it is not
    /// shown.
    bool anyContact = false;

    bool isEmpty() const { return chats.isEmpty() && !self && !anyContact; }
};

/// The conversations and contacts that a trimmed, non-empty query finds, at most five of each: by name (also
/// in pinyin and its initials), and contacts also by username or bio. With a self contact, the self chat
/// is offered as the self row and not among the conversations.
GlobalSearchMatches matchChatsAndContacts(const QString& query, const QList<ChatRef>& inbox,
                                          const std::optional<ContactItem>& self,
                                          const QList<ContactItem>& contacts);

/// The rows of a search, section by section. A message's time is "HH:mm" for today, else "M/d".
QList<GlobalSearchRow> globalSearchRows(const QString& query, const GlobalSearchMatches& matches,
                                        const QList<HistoryHit>& hits, const QDateTime& now);

} // namespace jorvex
