#pragma once

#include "support/journey/Journey.h"

#include <QJsonArray>

namespace jorvex {

/// Alice in a conversation with Bob, or in a group with him.
class TimelineJourney : public Journey {
protected:
    /// Each returns the target that names the message's row.
    QString says(const QString& username, const QString& text, const QJsonObject& more = {})
    {
        return "message-" + server.as(username).sendText(chatId, text, more)["msg_id"].toString();
    }
    QString sends(const QString& username, int type, const QJsonObject& content)
    {
        return says(username, {}, {{"type", type}, {"content", content}});
    }
    static QString idOf(const QString& row) { return row.section('-', 1); }

    void enter(const QString& name = "Bob")
    {
        signIn("alice");
        openChat(name);
    }

    static QString inList(const QString& target) { return "messageList > " + target; }

    /// Opens the menu there and reads its entries.
    QStringList menuOf(const QString& target)
    {
        rightClick(target);
        item("messageMenu > Delete");
        return texts("messageMenu");
    }

    void choose(const QString& text, const QString& entry)
    {
        rightClick(inList(text));
        click("messageMenu > " + entry);
    }

    QString chatId = server.as("bob").chatWith("alice");
};

} // namespace jorvex
