#pragma once

#include "core/async/Clock.h"
#include "domain/chat/list/ChatItem.h"

#include <list>
#include <map>

namespace jorvex {

/// Who is typing in which conversation. A user stops by saying so, or by falling silent.
class TypingTracker : public QObject {
    Q_OBJECT

public:
    /// The line that a row shows in place of its preview; empty when nobody types.
    QString line(const ChatItem& chat) const;
    /// The name of whoever began to type last; nothing when nobody types.
    std::optional<QString> latestName(const QString& chatId) const;

    void start(const QString& chatId, const QString& userId, const QString& name);
    void stop(const QString& chatId, const QString& userId);
    void clear(const QString& chatId);

signals:
    void changed(const QString& chatId);

private:
    struct Typist {
        QString userId;
        QString name;
        Timer silence;
    };

    /// The typists of each conversation that has any, the most recent last.
    std::map<QString, std::list<Typist>> typists_;
};

} // namespace jorvex
