/*
 * Keeps the inbox's folders in the preferences and decides which conversations each one shows.
 * FolderNotifier loads them once, when it is constructed, and afterwards only the selected index
 * changes. Loading falls back to four built-in folders and stores them. Filtering and unread
 * counting both go through ChatFolder::matches, so a tab's number and its list follow the same
 * rule.
 */
#include "domain/chat/list/ChatFolders.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Counts.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr auto foldersKey = "chat_folders";

// Throwing here gives up the whole stored list, not one folder: loadFolders catches the error and
// returns to the defaults.
ChatItemType readType(const Json& json)
{
    const auto type = chatItemTypeFromName(json.string());
    if (!type)
        throw JsonError("a folder names an unknown kind of conversation");
    return *type;
}

// An empty list is written as null rather than as an empty array.
QJsonValue listOrNull(const QStringList& texts)
{
    return texts.isEmpty() ? QJsonValue() : QJsonArray::fromStringList(texts);
}

QList<ChatFolder> createDefaultFolders(Preferences& preferences)
{
    // "all" comes first because the selection starts at index 0. It alone has isDefault, which
    // matches requires before it lets everything through.
    QList<ChatFolder> folders{
        {.id = "all", .isDefault = true},
        {.id = "contacts", .includeTypes = {ChatItemType::privateChat}, .order = 1},
        {.id = "groups", .includeTypes = {ChatItemType::group}, .order = 2},
        {.id = "channels", .includeTypes = {ChatItemType::channel}, .order = 3},
    };
    QJsonArray stored;
    for (auto& folder : folders) {
        // title finds the built-in names by id, so the name can be filled in here; it has to
        // happen before toJson, or an empty name would be stored.
        folder.name = folder.title();
        stored.append(folder.toJson());
    }
    preferences.setJson(foldersKey, stored);
    return folders;
}

QList<ChatFolder> loadFolders(Preferences& preferences)
{
    if (!preferences.contains(foldersKey))
        return createDefaultFolders(preferences);
    try {
        const Json stored = preferences.json(foldersKey);
        // A value that is valid JSON but no array takes the same way out as a folder that cannot
        // be read.
        if (!stored.isArray())
            throw JsonError("the folders are no list");
        return stored.list(&ChatFolder::fromJson);
    } catch (const JsonError& error) {
        logLine("Folder") << QString("Load folders failed: %1, using default folders").arg(error.what());
        // This also overwrites the stored value, so the next start finds a list it can read.
        return createDefaultFolders(preferences);
    }
}

} // namespace

const Provider<FolderNotifier> folderProvider{
    Lifetime::process, [] { return std::make_unique<FolderNotifier>(preferencesProvider()); }};

bool ChatFolder::matches(const ChatItem& chat) const
{
    // Both the flag and the id are needed; a folder with only one of them is judged by the rules
    // below.
    if (isDefault && id == u"all")
        return true;
    // Exclusion and the unread filter come before the inclusion list, so a chat named in both
    // lists is left out.
    if (excludeChatIds.contains(chat.id) || (showUnreadOnly && chat.unreadCount <= 0))
        return false;
    // With the type group and the single id "7", private chat "7" is shown and group "8" is not.
    if (!includeChatIds.isEmpty())
        return includeChatIds.contains(chat.id);
    return includeTypes.isEmpty() || includeTypes.contains(chat.type);
}

QString ChatFolder::title() const
{
    if (id == "all")
        return localized("all");
    if (id == "contacts")
        return localized("contacts");
    if (id == "groups")
        return localized("groups");
    if (id == "channels")
        return localized("channels");
    return name;
}

// Reads the keys that toJson writes, so the two have to change together.
ChatFolder ChatFolder::fromJson(const Json& json)
{
    return {
        .id = json["id"].required().string(),
        .name = json["name"].required().string(),
        .includeTypes = json["includeTypes"].list(readType),
        .includeChatIds = json["includeChatIds"].strings(),
        .excludeChatIds = json["excludeChatIds"].strings(),
        .showUnreadOnly = json["showUnreadOnly"].boolean(),
        .isDefault = json["isDefault"].boolean(),
        .order = int(json["order"].integer()),
    };
}

QJsonObject ChatFolder::toJson() const
{
    QStringList types;
    for (const auto type : includeTypes)
        types.append(chatItemTypeName(type));
    return {
        {"id", id},
        {"name", name},
        {"includeTypes", listOrNull(types)},
        {"includeChatIds", listOrNull(includeChatIds)},
        {"excludeChatIds", listOrNull(excludeChatIds)},
        {"showUnreadOnly", showUnreadOnly},
        {"isDefault", isDefault},
        {"order", order},
    };
}

FolderNotifier::FolderNotifier(Preferences& preferences) : folders_(loadFolders(preferences)) {}

void FolderNotifier::selectFolder(int index)
{
    if (index < 0 || index >= folders_.size() || index == selectedIndex_)
        return;
    // Stored before the signal, so that listeners asking for selectedIndex get the new one.
    selectedIndex_ = index;
    emit selectionChanged();
}

QList<ChatRef> FolderNotifier::filterChats(const ChatFolder& folder, QList<ChatRef> chats)
{
    // Works on the list passed by value, so the caller's stays as it was, and the remaining chats
    // keep their order.
    chats.removeIf([&](const ChatRef& chat) { return !folder.matches(*chat); });
    return chats;
}

int FolderNotifier::getUnreadCount(const ChatFolder& folder, const QList<ChatRef>& chats)
{
    int total = 0;
    for (const auto& chat : chats)
        total = addUnread(total, folder.matches(*chat) ? chat->unreadCount : 0);
    return total;
}

} // namespace jorvex
