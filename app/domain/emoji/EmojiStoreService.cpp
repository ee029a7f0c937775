/*
 * Keeps this device's emoji collections in step with the server. Each edit of them goes through
 * change(), which waits for its turn, may pull() first, applies the edit to a copy, stores it,
 * signals and then calls push(). pull() and push() take no turn themselves, so they must run while
 * a caller holds one. On a conflict push() merges both sides and sends once more. Recent emoji
 * skip this path and stay in the preferences.
 */
#include "domain/emoji/EmojiStoreService.h"

#include "core/services/media/MediaError.h"
#include "core/services/media/MediaSession.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "shared/files/DesktopMedia.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace jorvex {
namespace {

constexpr auto storeEndpoint = "user/emoji-store";
constexpr qint64 conflictCode = 409;

QString suffixOrPng(const QString& path)
{
    return firstNonBlank({QFileInfo(path).suffix(), "png"});
}

} // namespace

EmojiStoreService::EmojiStoreService(ApiClient& api, Preferences& preferences, const QString& accountId)
    : api_(api), shelf_(preferences, accountId)
{
}

Task<EmojiCollections> EmojiStoreService::loadAll()
{
    const auto turn = co_await turns_.enter();
    co_await pull();
    co_return local();
}

Task<> EmojiStoreService::setInstalledPackIds(QStringList ids)
{
    // Replaces the whole list without pulling first; a conflict is left to push().
    co_await change(Basis::local, [ids](EmojiCollections& all) {
        all.installedPackIds = ids;
        return true;
    });
}

Task<> EmojiStoreService::addPack(QString id)
{
    co_await change(Basis::server, [id](EmojiCollections& all) {
        // A repeated id keeps its old place, since sanitising keeps the first of two.
        all.installedPackIds.append(id);
        return true;
    });
}

Task<> EmojiStoreService::removePack(QString id)
{
    co_await change(Basis::server, [id](EmojiCollections& all) {
        all.installedPackIds.removeOne(id);
        return true;
    });
}

Task<> EmojiStoreService::toggle(QString code)
{
    co_await change(Basis::server, [code](EmojiCollections& all) {
        if (!all.favoriteCodes.removeOne(code))
            all.favoriteCodes.prepend(code);
        return true;
    });
}

Task<bool> EmojiStoreService::addFavoriteEmoji(QString emoji, IsActive isActive)
{
    const auto code = favoriteCodeForEmoji(emoji);
    const bool isAdded = co_await change(Basis::server, [code, isActive](EmojiCollections& all) {
        // Tested inside the edit, as the wait for a turn and the pull may outlast the caller's
        // interest.
        if (!isActive() || all.favoriteCodes.contains(code))
            return false;
        all.favoriteCodes.prepend(code);
        return true;
    });
    // change() also yields false when the emoji was a favourite already, which counts as success
    // here.
    co_return isAdded || (isActive() && local().favoriteCodes.contains(code));
}

Task<std::optional<CustomEmojiItem>> EmojiStoreService::addCustomEmojiFromPath(QString path,
                                                                               IsActive isActive)
{
    // Either condition can change during an await, so both are tested again after copying, after
    // uploading and inside the edit.
    const auto isWanted = [isActive, session = MediaSession::current()] {
        return session == MediaSession::current() && isActive();
    };
    if (!QFileInfo(path).isFile() || !isWanted())
        co_return std::nullopt;

    CustomEmojiItem item{.id = newUuid()};
    item.path = ensureDirectory(customEmojiFolder()) + '/' +
                safeFileName("emoji_" + item.id + '.' + suffixOrPng(path));
    // Removes the copy on every early return and on an exception, until the edit dismisses it.
    auto removal = qScopeGuard([copy = item.path] { QFile::remove(copy); });
    try {
        co_await copyFile(path, item.path);
    } catch (const MediaError& error) {
        logLine("EmojiStore") << error.what();
        co_return std::nullopt;
    }
    if (!isWanted())
        co_return std::nullopt;
    // Runs before the turn is taken, so a slow upload holds up no other change. A refused one
    // yields an empty address, and the emoji is then kept with its local file only.
    item.remoteUrl = co_await upload(item.path);
    if (!isWanted())
        co_return std::nullopt;

    const bool isAdded = co_await change(Basis::server, [&](EmojiCollections& all) {
        if (!isWanted())
            return false;
        // From here on the stored list refers to the file, so it must stay.
        removal.dismiss();
        item.createdAt = Clock::now();
        all.customEmojis.prepend(item);
        all.favoriteCodes.prepend(favoriteCodeForCustom(item.id));
        return true;
    });
    co_return isAdded ? std::optional(item) : std::nullopt;
}

Task<> EmojiStoreService::saveCustomEmojis(QList<CustomEmojiItem> items)
{
    co_await change(Basis::local, [items](EmojiCollections& all) {
        all.customEmojis = items;
        return true;
    });
}

Task<> EmojiStoreService::deleteCustomEmojis(QSet<QString> ids)
{
    if (ids.isEmpty())
        co_return;
    // From the server's state: a push from an older one would be merged, and bring the emoji back.
    co_await change(Basis::server, [ids](EmojiCollections& all) {
        // Goes before the items are removed, because their paths are needed. hasLocalPath() keeps
        // a path that came through the server from deleting a file outside the folder.
        for (const auto& item : std::as_const(all.customEmojis)) {
            if (ids.contains(item.id) && item.hasLocalPath())
                QFile::remove(item.path);
        }
        all.customEmojis.removeIf([&](const CustomEmojiItem& item) { return ids.contains(item.id); });
        for (const auto& id : ids)
            all.favoriteCodes.removeOne(favoriteCodeForCustom(id));
        return true;
    });
}

void EmojiStoreService::addRecentEmoji(const QString& emoji)
{
    auto recent = recentEmojis();
    recent.removeOne(emoji);
    recent.prepend(emoji);
    setRecentEmojis(recent);
}

Task<bool> EmojiStoreService::change(Basis basis, Edit edit)
{
    const auto turn = co_await turns_.enter();
    if (basis == Basis::server)
        co_await pull();
    const auto before = local();
    auto after = before;
    if (!edit(after))
        co_return false;

    // A code is pending if this edit added it or if it was pending before. With a, b before, b
    // pending and c, a, b after, the result is c, b. A removed code drops out because the list
    // starts from the new favourites.
    auto pending = sanitizeFavoriteCodes(after.favoriteCodes);
    pending.removeIf([&, wasPending = shelf_.pendingFavorites()](const QString& code) {
        return before.favoriteCodes.contains(code) && !wasPending.contains(code);
    });
    shelf_.setPendingFavorites(pending);
    shelf_.setCollections(after);
    emit changed();
    co_await push();
    co_return true;
}

Task<> EmojiStoreService::pull()
{
    if (!api_.hasToken())
        co_return;
    const auto reply = co_await api_.get(storeEndpoint, RequestOptions{.fresh = true});
    auto remote = reply.read(EmojiCollections::fromJson, "the emoji store").data;
    if (!reply.isSuccess() || !remote)
        co_return;

    // Must come before the favourites: pendingFavorites drops a custom code without its emoji, and
    // one made here may be unknown to the server.
    remote->customEmojis = mergeCustomEmojis(local().customEmojis, remote->customEmojis);
    const auto pending =
        pendingFavorites(shelf_.pendingFavorites(), remote->favoriteCodes, remote->customEmojis);
    // The server's packs and favourites replace this device's, except that pending codes go in
    // front: c pending and a, b there give c, a, b.
    remote->favoriteCodes = pending + remote->favoriteCodes;
    shelf_.setPendingFavorites(pending);
    shelf_.setCollections(*remote);
    shelf_.setCloudUpdatedAt(reply.data["updated_at"].text());
    emit changed();
}

Task<> EmojiStoreService::push()
{
    if (!api_.hasToken())
        co_return;
    const auto mine = local();
    auto reply = co_await put(mine);
    if (reply.code == conflictCode) {
        const auto theirs = reply.read(EmojiCollections::fromJson, "the emoji store").data;
        if (!theirs)
            co_return;
        // put() reads the base stamp from the shelf, so the server's new one has to be stored
        // before the second attempt. A second conflict is not retried.
        shelf_.setCloudUpdatedAt(reply.data["updated_at"].text());
        reply = co_await put(mergeCollections(mine, *theirs));
    }
    if (reply.isSuccess())
        shelf_.setCloudUpdatedAt(reply.data["updated_at"].text());
}

Task<ApiResponse<>> EmojiStoreService::put(const EmojiCollections& collections)
{
    auto body = collections.toJson();
    if (const auto stamp = shelf_.cloudUpdatedAt(); !stamp.isEmpty())
        body["base_updated_at"] = stamp;
    return api_.put(storeEndpoint, body);
}

Task<QString> EmojiStoreService::upload(QString path)
{
    if (!api_.hasToken())
        co_return QString();
    const auto name =
        QStringLiteral("custom_emoji_%1.%2").arg(Clock::nowMs()).arg(suffixOrPng(path).toLower());
    const auto reply = co_await api_.upload("upload/image", FormData().addFile("file", path, name));
    co_return reply.isSuccess() ? ApiConfig::getMediaUrl(reply.data["url"].text()) : QString();
}

// The account id is read once, when the service is made, and its shelf keeps it.
const Provider<EmojiStoreService> emojiStoreProvider{Lifetime::account, [] {
                                                         return std::make_unique<EmojiStoreService>(
                                                             apiClientProvider(), preferencesProvider(),
                                                             appContainer().accountId());
                                                     }};

} // namespace jorvex
