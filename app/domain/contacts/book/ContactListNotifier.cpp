#include "domain/contacts/book/ContactListNotifier.h"

#include "core/services/media/images/ImageFileCache.h"
#include "core/utils/Log.h"
#include "domain/contacts/book/ContactDownload.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

constexpr auto loadDebounce = 500ms;
constexpr auto freshFor = 30s;

std::unique_ptr<ContactListNotifier> makeContactList()
{
    auto book = std::make_unique<ContactListNotifier>(apiClientProvider(), webSocketServiceProvider(),
                                                      userPresenceProvider(), userRepositoryProvider());
    QObject::connect(book.get(), &ContactListNotifier::avatarsWanted,
                     [](const QStringList& urls) { avatarCacheProvider().prefetchUrls(urls); });
    return book;
}

QList<ContactItem> mergeContactPresence(QList<ContactItem> contacts, const UserPresenceNotifier& presence)
{
    for (auto& contact : contacts) {
        auto entry = presence.find(contact.uuid);
        if (!entry)
            entry = presence.find(contact.id);
        if (entry)
            contact.applyPresence(*entry);
    }
    return contacts;
}

void trackPresence(const QList<ContactItem>& contacts, UserPresenceNotifier& presence)
{
    static const QRegularExpression uuidForm("^[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}$");
    QStringList ids;
    QHash<QString, UserPresence> seed;
    for (const auto& contact : contacts) {
        if (const auto uuid = contact.uuid.trimmed(); uuid.contains(uuidForm)) {
            ids.append(uuid);
            seed.insert(uuid, {contact.isOnline, contact.isOnline ? QDateTime() : contact.lastSeen});
        }
    }
    presence.trackMany(ids, seed);
}

bool hasListChanges(const QList<ContactItem>& before, const QList<ContactItem>& after)
{
    const auto shown = [](const ContactItem& contact) {
        return std::tie(contact.id, contact.name, contact.nickname, contact.remark, contact.avatar,
                        contact.isOnline, contact.nicknameColor, contact.emojiAvatar, contact.premiumType);
    };
    return !std::ranges::equal(before, after, {}, shown, shown);
}

QStringList avatarsOf(const QList<ContactItem>& contacts)
{
    QStringList urls;
    for (const auto& contact : contacts) {
        if (!contact.avatar.isEmpty())
            urls.append(contact.avatar);
    }
    return urls;
}

} // namespace

const Provider<ContactListNotifier> contactListProvider{Lifetime::account, makeContactList};

ContactListNotifier::ContactListNotifier(ApiClient& api, WebSocketService& socket,
                                         UserPresenceNotifier& presence, const UserRepository& store)
    : api_(api), presence_(presence), store_(store)
{
    connect(&presence, &UserPresenceNotifier::changed, this,
            [this] { publish(mergeContactPresence(contacts_, presence_)); });
    socket.registerHandler("user_profile", this, [this](const Json& frame) {
        editContact(frame["user_id"].text(), [&](ContactItem& contact) { contact.applyProfile(frame); });
    });
}

std::optional<ContactItem> ContactListNotifier::find(const QString& userId) const
{
    const auto found =
        std::ranges::find_if(contacts_, [&](const ContactItem& contact) { return contact.is(userId); });
    return found == contacts_.end() ? std::nullopt : std::optional(*found);
}

QString ContactListNotifier::remarkOf(const QString& userId) const
{
    const auto contact = find(userId);
    return contact ? contact->remark.trimmed() : QString();
}

bool ContactListNotifier::shouldRefresh() const
{
    return !lastRefreshAt_ || Clock::elapsed() - *lastRefreshAt_ > freshFor;
}

Task<> ContactListNotifier::initialize()
{
    if (loaded_)
        return readyTask();
    // Another caller's first load may have its answer already, but not in the book yet: a second one would
    // only ask for the same list again.
    return load_.isDone() ? refresh() : load_;
}

Task<> ContactListNotifier::loadFromServer(bool force)
{
    const bool isFresh = loaded_ && !contacts_.isEmpty() && !shouldRefresh();
    if (!force && (isFresh || startedJustNow()))
        return readyTask();
    lastRefreshAt_ = Clock::elapsed();
    load_ = load();
    return load_;
}

Task<> ContactListNotifier::load()
{
    if (contacts_.isEmpty())
        co_await loadFromCache();
    co_await download(false);
}

Task<> ContactListNotifier::silentRefresh()
{
    if (startedJustNow())
        return readyTask();
    lastRefreshAt_ = Clock::elapsed();
    return loaded_ ? download(true) : refresh();
}

void ContactListNotifier::reset()
{
    superseded_ = requests_.next();
    load_ = readyTask();
    loaded_ = false;
    publish({});
}

Task<ApiResponse<>> ContactListNotifier::addContact(QString userId, QString message, QString sourceGroupId)
{
    QJsonObject body{{"user_id", userId}, {"message", message}};
    if (!sourceGroupId.isEmpty())
        body.insert("source_group_id", sourceGroupId);
    auto response = co_await api_.post("contact/add", body);
    if (response.isSuccess())
        co_await refresh();
    co_return response;
}

Task<bool> ContactListNotifier::removeContact(QString userId)
{
    if (!(co_await api_.remove(ApiPath("contact") / userId)).isSuccess())
        co_return false;
    auto contacts = contacts_;
    if (contacts.removeIf([&](const ContactItem& contact) { return contact.is(userId); }) > 0) {
        // Neither a download in flight nor the stored copy may bring the contact back.
        superseded_ = requests_.next();
        cacheSnapshot(contacts);
        publish(contacts);
    }
    co_return true;
}

Task<bool> ContactListNotifier::updateRemark(QString userId, QString remark)
{
    remark = remark.trimmed();
    const auto response =
        co_await api_.put(ApiPath("contact") / userId / "remark", QJsonObject{{"remark", remark}});
    if (!response.isSuccess())
        co_return false;
    superseded_ = requests_.next();
    editContact(userId, [&](ContactItem& contact) { contact.setRemark(remark); });
    co_await refresh();
    co_return true;
}

bool ContactListNotifier::startedJustNow() const
{
    return lastRefreshAt_ && Clock::elapsed() - *lastRefreshAt_ < loadDebounce;
}

Task<> ContactListNotifier::download(bool silent)
{
    const auto ticket = requests_.next();
    try {
        const auto contacts = co_await fetchAllContacts(this, &api_);
        if (ticket <= superseded_)
            co_return;
        superseded_ = ticket;
        loaded_ = true;
        cacheSnapshot(contacts);
        if (!silent || hasListChanges(contacts_, contacts))
            replaceContacts(contacts);
        if (!silent)
            emit avatarsWanted(avatarsOf(contacts));
    } catch (const std::runtime_error& error) {
        logLine("Contact") << (silent ? "Silent refresh failed:" : "Load from server failed:")
                           << error.what();
    }
}

Task<> ContactListNotifier::loadFromCache()
{
    const auto ticket = requests_.next();
    try {
        const auto users = co_await store_.contacts();
        if (users.isEmpty() || ticket <= superseded_ || !contacts_.isEmpty())
            co_return;
        QList<ContactItem> contacts;
        for (const auto& user : users)
            contacts.append(ContactItem::fromStored(user));
        loaded_ = true;
        replaceContacts(contacts);
    } catch (const StoreError& error) {
        logLine("Contact") << "Failed to load from cache:" << error.what();
    }
}

void ContactListNotifier::cacheSnapshot(const QList<ContactItem>& contacts)
{
    const auto now = Clock::now();
    QList<UserModel> users;
    for (const auto& contact : contacts)
        users.append(contact.toStored(now));
    logStoreFailure(store_.replaceContacts(std::move(users)), "Contact", "Failed to cache contacts");
}

void ContactListNotifier::replaceContacts(QList<ContactItem> contacts)
{
    publish(mergeContactPresence(std::move(contacts), presence_));
    trackPresence(contacts_, presence_);
}

void ContactListNotifier::editContact(const QString& userId, const std::function<void(ContactItem&)>& edit)
{
    auto contacts = contacts_;
    for (auto& contact : contacts) {
        if (contact.is(userId))
            edit(contact);
    }
    publish(std::move(contacts));
}

void ContactListNotifier::publish(QList<ContactItem> contacts)
{
    if (contacts == contacts_)
        return;
    contacts_ = std::move(contacts);
    emit changed();
}

} // namespace jorvex
