#pragma once

#include "core/async/Clock.h"
#include "features/chat/inbox/list/InboxRules.h"

namespace jorvex {

/// The rows' rules for bindings, which pass in `now` and `Texts.language` and so follow both.
class InboxTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Moves on once a minute.
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    InboxTexts()
    {
        minute_.every(1min, [this] { emit nowChanged(); });
    }

    QDateTime now() const { return Clock::now(); }

    Q_INVOKABLE static QString dateLabel(const QDateTime& time, const QDateTime& now, int language)
    {
        return mobileInboxDateLabel(time, now, AppLanguage(language));
    }
    Q_INVOKABLE static QString age(const QDateTime& time, const QDateTime& now, int language)
    {
        return editableRowTime(time, now, AppLanguage(language));
    }
    Q_INVOKABLE static jorvex::LastMessageLine lastMessage(const jorvex::ChatItem& chat, int language)
    {
        return lastMessageLine(chat, AppLanguage(language));
    }
    Q_INVOKABLE static QString spokenRow(const jorvex::ChatItem& chat, const QString& typingText,
                                         const QDateTime& now, int language)
    {
        return spokenChatRow(chat, typingText, now, AppLanguage(language));
    }

    /// What a reader is told of the file assistant's or the bulletins' row.
    Q_INVOKABLE static QString spokenTile(const QString& title, const QString& subtitle,
                                          const QDateTime& time, int unreadCount, const QDateTime& now,
                                          int language)
    {
        return spokenInboxRow({title, subtitle, mobileInboxDateLabel(time, now, AppLanguage(language))},
                              unreadCount, AppLanguage(language));
    }

signals:
    void nowChanged();

private:
    Timer minute_;
};

} // namespace jorvex
