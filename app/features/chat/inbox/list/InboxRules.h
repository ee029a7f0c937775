#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/DesktopSelection.h"
#include "domain/chat/list/ChatItem.h"

namespace jorvex {

/// What the user can do to one row. Menus and buttons name them by these words.
enum class SwipeAction { pin, mute, read, remove };
std::optional<SwipeAction> swipeActionFromKey(const QString& key);

/// "09:30", "Yesterday", "Sun", "3/8" or "3/8/2024", by calendar days.
QString mobileInboxDateLabel(const QDateTime& time, const QDateTime& now, AppLanguage language);
/// The time of a selectable row, by its age.
QString editableRowTime(const QDateTime& time, const QDateTime& now, AppLanguage language);
QString lastSeenLabel(const QDateTime& time, const QDateTime& now, AppLanguage language);

/// The second line of a conversation's row.
struct LastMessageLine {
    Q_GADGET
    QML_VALUE_TYPE(lastMessageLine)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool isPlaceholder MEMBER isPlaceholder CONSTANT)
    Q_PROPERTY(QStringList pieces MEMBER pieces CONSTANT)
    Q_PROPERTY(int emojiSize MEMBER emojiSize CONSTANT)

public:
    QString icon;
    /// One line, and no longer than any row can show.
    QString text;
    bool isPlaceholder = false;
    /// When there are animated emoji: a text, possibly empty, and an emoji in turn.
    QStringList pieces;
    int emojiSize = 18;
};

LastMessageLine lastMessageLine(const ChatItem& chat, AppLanguage language);

/// What a reader is told of a row of the inbox: what it shows, in the order it shows it, and then the count
/// of unread messages, as the badge counts them.
QString spokenInboxRow(QStringList shown, int unreadCount, AppLanguage language);

/// What a reader is told of a conversation's row: what the row shows, its name, who is typing or else the
/// last message, the time and the count of unread messages, as the badge counts them.
QString spokenChatRow(const ChatItem& chat, const QString& typingText, const QDateTime& now,
                      AppLanguage language);

} // namespace jorvex
