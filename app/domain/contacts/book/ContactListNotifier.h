#pragma once

#include "core/network/ApiClient.h"
#include "core/services/storage/Repositories.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// The signed-in user's contact book, which every screen shares: shown from the store at once, then
/// downloaded, and kept current by presence and profile events. A load that fails leaves it as it was.
class ContactListNotifier : public QObject {
    Q_OBJECT

public:
    ContactListNotifier(ApiClient& api, WebSocketService& socket, UserPresenceNotifier& presence,
                        const UserRepository& store);

    const QList<ContactItem>& contacts() const { return contacts_; }
    /// The contact with this id or uuid.
    std::optional<ContactItem> find(const QString& userId) const;
    /// The name that the user gave this person; empty for none.
    QString remarkOf(const QString& userId) const;
    /// Whether the book was filled, from the store or from the server.
    bool isLoaded() const { return loaded_; }
    /// Whether the last load began more than half a minute ago.
    bool shouldRefresh() const;

    /// A forced load unless the book was loaded; while a load is under way, that load.
    Task<> initialize();
    /// Unless forced, it does nothing while the book is fresh.
    Task<> loadFromServer(bool force = false);
    Task<> refresh() { return loadFromServer(true); }
    /// Publishes the download only if something that lists show has changed.
    Task<> silentRefresh();
    void reset();

    /// Sends a friend request; the answer says why the server refused one.
    Task<ApiResponse<>> addContact(QString userId, QString message, QString sourceGroupId = {});
    // Tells whether the server agreed.
    Task<bool> removeContact(QString userId);
    Task<bool> updateRemark(QString userId, QString remark);

signals:
    void changed();
    void avatarsWanted(const QStringList& urls);

private:
    bool startedJustNow() const;
    Task<> load();
    Task<> download(bool silent);
    Task<> loadFromCache();
    void cacheSnapshot(const QList<ContactItem>& contacts);
    void replaceContacts(QList<ContactItem> contacts);
    void editContact(const QString& userId, const std::function<void(ContactItem&)>& edit);
    void publish(QList<ContactItem> contacts);

    ApiClient& api_;
    UserPresenceNotifier& presence_;
    const UserRepository& store_;
    QList<ContactItem> contacts_;
    bool loaded_ = false;
    std::optional<Duration> lastRefreshAt_;
    /// The latest load, whose end has either filled the book or left it as it was.
    Task<> load_ = readyTask();
    Generation requests_;
    /// Answers to requests up to this one are older than what the book holds.
    Generation::Ticket superseded_ = 0;
};

extern const Provider<ContactListNotifier> contactListProvider;

} // namespace jorvex
