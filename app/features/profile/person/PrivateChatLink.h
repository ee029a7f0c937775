#pragma once

#include "core/async/Task.h"

#include <QObject>
#include <functional>

namespace jorvex {

/// The private chat between the viewer and the person of a profile, and whether it is muted: taken from the
/// inbox, else asked of the server by the id that the opener knew. The muted state is known only from an
/// inbox row.
class PrivateChatLink : public QObject {
    Q_OBJECT

public:
    using Matcher = std::function<bool(const QString& userId)>;

    /// `isPeer` tells whether an id names the person.
    PrivateChatLink(Matcher isPeer, QObject* parent);

    const QString& chatId() const { return chatId_; }
    bool exists() const { return !chatId_.isEmpty(); }
    bool muteKnown() const { return muteKnown_; }
    bool isMuted() const { return muted_; }
    bool busy() const { return busy_; }

    /// Takes the chat from the inbox, else from the server when the opener named one.
    Task<> find(QString openerChatId);
    /// Takes it from the inbox, and tells whether it is there.
    bool adoptListed();
    Task<> toggleMute();

signals:
    void changed();

private:
    Matcher isPeer_;
    QString chatId_;
    bool muteKnown_ = false;
    bool muted_ = false;
    bool busy_ = false;
};

} // namespace jorvex
