#pragma once

#include "tools/devserver/Sockets.h"
#include "tools/devserver/model/Accounts.h"
#include "tools/devserver/model/Chats.h"
#include "tools/devserver/model/Values.h"

namespace jorvex::devserver {

/// What endpoints work on: the service's state, and its ways of reaching users.
class Backend : public QObject {
    Q_OBJECT

public:
    /// Everything that it keeps lies in the folder.
    explicit Backend(const QString& folder);

    /// The section of the store that has this type; an endpoint family declares its own.
    template <class T>
    T& state()
    {
        return store_.get<T>();
    }
    Accounts& accounts() { return state<Accounts>(); }
    Chats& chats() { return state<Chats>(); }
    /// The document that "/app/settings" serves. Endpoints obey it, and tests may change it.
    QJsonObject& settings();
    /// Where to keep a file that is too large for the store.
    QString filePath(const QString& name) const { return folder_ + "/files/" + name; }
    void save() { store_.save(); }

    Sockets& sockets() { return sockets_; }
    /// Sends the event {"type": type, ...fields} to the user's devices, except the one of a given session.
    void push(const QString& userId, const QString& type, const QJsonObject& fields = {},
              const QString& exceptSessionId = {});
    /// The same to every member, with "chat_id" among the fields.
    void pushToChat(const Chat& chat, const QString& type, const QJsonObject& fields = {},
                    const QString& exceptUserId = {});
    void pushToEveryone(const QString& type, const QJsonObject& fields = {},
                        const QString& exceptUserId = {});
    /// From now on events and answers to frames of this type reach no socket, as if each were lost on the
    /// way; pushed() still tells of the events. A test sees through it what a client does without their help.
    void withholdEvents(const QString& type) { withheld_.insert(type); }
    bool withholds(const QString& type) const { return withheld_.contains(type); }

    /// Signs a user in on a device, and tells the user's other devices.
    Session& openSession(User& user, const Device& device);
    /// Ends a session at its own wish.
    void closeSession(const Session& session);
    /// Ends sessions against their will, and tells their devices to sign out.
    void forceLogout(const QList<Session*>& sessions);

signals:
    /// A session ends, however it ends: its sockets are closed and it is still listed. What it held goes with
    /// it, as its user's leave or hang-up would have it go.
    void sessionEnding(const Session& session);
    void pushed(const QString& userId, const QJsonObject& event);
    void smsSent(const QString& phone, const QString& code);
    /// Opening the path, followed by a login name, does what that user's phone would do with the code.
    void qrCodeShown(const QString& deviceName, const QString& confirmationPath);
    /// A top-up waits at the stand-in cashier, whose page lies at the path.
    void cashierWaiting(const QString& description, const QString& path);

private:
    QString folder_;
    Store store_;
    Sockets sockets_;
    QSet<QString> withheld_;
};

} // namespace jorvex::devserver
