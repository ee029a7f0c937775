/*
 * Keeps each user's emoji choices in one store shared by the account's devices, and serves a fixed
 * catalog of sticker packs. A device sends the whole store back together with the updated_at it
 * started from, and replace answers with the stored data when another device has written in
 * between. So updatedAt serves as the version of the store and has to change with every write.
 */
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

struct EmojiStore {
    QStringList installedPackIds;
    QStringList favoriteCodes;
    QJsonArray customEmojis;
    QDateTime updatedAt;
    STORED_FIELDS(installedPackIds, favoriteCodes, customEmojis, updatedAt)
};

struct EmojiStores {
    static constexpr auto section = "emoji";
    QMap<QString, EmojiStore> byUser;
    STORED_FIELDS(byUser)
};

// The stems are file names without their ending, parted by single spaces. catalog splits them at
// each space, so in a list of several literals every line but the last must end with a space, or
// two names would run together; a doubled space would give an empty name.
struct Pack {
    const char* id;
    const char* name;
    const char* description;
    const char* emoji;
    const char* preview;
    const char* stems;
};

// The five packs that every client also has built in, whole, and one that only the store offers.
constexpr Pack packs[] = {
    {"animated_faces", "动态笑脸", "丰富的表情动画", "😂", "joy",
     "joy laughing smiling wink heart_eyes blush yum relieved star_eyes smirk unamused sweat pensive confused "
     "confounded kissing kiss kissing_closed stuck_out wink_tongue disappointed worried surprised crying triumph "
     "frowning anguished fearful weary sleepy tired grimacing loudly_crying scream astonished flushed angry "
     "thinking sunglasses hot cold hug shush vomit sleeping devil angel exploding_head"},
    {"animated_animals", "动态动物", "可爱的动物动画", "🐱", "cat",
     "dog cat pig monkey monkey_face rabbit tiger frog bird hatching_chick baby_chick hatched_chick butterfly bee "
     "turtle snake dragon octopus dolphin whale fish unicorn"},
    {"animated_nature", "动态自然", "自然元素动画", "🌈", "rainbow",
     "rainbow snowflake lightning rose four_leaf"},
    {"animated_gestures", "动态手势", "手势表情动画", "👍", "thumbs_up",
     "thumbs_up thumbs_down clap wave ok muscle pray eyes raised_hands point_up point_down point_left point_right "
     "fist v_sign call_me love_you"},
    {"animated_symbols", "动态爱心", "爱心和符号动画", "❤️", "heart",
     "heart orange_heart yellow_heart green_heart blue_heart purple_heart broken_heart sparkling_heart heartbeat "
     "fire hundred sparkles party tada rocket ghost skull poop"},
    {"weekend", "周末时光", "吃喝玩乐", "☕", "coffee", "coffee ramen wine soccer tennis trophy dice"},
};

QJsonObject storeJson(const EmojiStore& store)
{
    return {{"installed_pack_ids", QJsonArray::fromStringList(store.installedPackIds)},
            {"favorite_codes", QJsonArray::fromStringList(store.favoriteCodes)},
            {"custom_emojis", store.customEmojis},
            {"updated_at", wireTime(store.updatedAt)}};
}

// The lookup creates an empty store on a user's first call, so callers need no case for a missing
// one. It returns a reference into the backend's state: assigning to it in replace is what saves
// the new store.
EmojiStore& storeOf(Request& request)
{
    return request.backend.state<EmojiStores>().byUser[request.userId()];
}

/// Replaces the store, unless the caller has built on an older one.
Response replace(Request& request)
{
    auto& store = storeOf(request);
    const auto customEmojis = request.json().value("custom_emojis");
    // Leaving the key out counts as an empty list and so clears the stored emojis; a value that is
    // present but no array, such as null, is refused.
    require(customEmojis.isArray() || customEmojis.isUndefined());
    // As much as a client keeps, and no more: the store is read by every device of the account.
    const auto installed = request.texts("installed_pack_ids");
    const auto favorites = request.texts("favorite_codes");
    require(installed.size() <= 200 && favorites.size() <= 500 && customEmojis.toArray().size() <= 300);
    // All these checks come before the assignment to the store, so a refused request leaves the
    // old one whole.
    for (const auto& item : customEmojis.toArray())
        require(item.isObject());
    const auto base = QDateTime::fromString(request.text("base_updated_at"), Qt::ISODateWithMs);
    // A store stamped 10:00:00.500 accepts a base of 10:00:00.500 and answers a base of
    // 10:00:00.400 with the conflict. Without a readable base, or before the first write, there is
    // nothing to compare and the new data is taken.
    if (base.isValid() && store.updatedAt.isValid() && base != store.updatedAt) {
        auto conflict = Response::envelope(409, "数据已在其他设备更新", storeJson(store));
        // Clients read no data from an HTTP error.
        conflict.status = 200;
        return conflict;
    }

    // The stamp must grow even when two writes fall in the same millisecond or the clock has gone
    // back: with .500 stored and .500 on the clock, the new stamp is .501. An equal stamp would
    // hide the second write from the conflict check.
    const auto stamp = store.updatedAt.isValid() ? std::max(now(), store.updatedAt.addMSecs(1)) : now();
    store = {installed, favorites, customEmojis.toArray(), stamp};
    return storeJson(store);
}

Response catalog(Request&)
{
    QJsonArray list;
    for (const auto& pack : packs) {
        QJsonArray files;
        for (const auto& stem : QString(pack.stems).split(' '))
            files.append(stem + ".json");
        // Whether a pack counts as built in follows from its id alone: "animated_faces" does,
        // "weekend" does not. A new pack's id has to be chosen with that in mind.
        list.append(QJsonObject{{"id", pack.id},
                                {"name", pack.name},
                                {"description", pack.description},
                                {"preview_emoji", pack.emoji},
                                {"preview_file", QString(pack.preview) + ".json"},
                                {"sticker_files", files},
                                {"is_built_in", QString(pack.id).startsWith("animated_")}});
    }
    return QJsonObject{{"list", list}};
}

void stockAlice(Backend& backend)
{
    backend.state<EmojiStores>().byUser[backend.accounts().named("alice").uuid] = {
        {"animated_animals", "weekend"}, {"emoji:👍", "emoji:🎉", "emoji:😂"}, {}, now()};
}

} // namespace

void addEmojiEndpoints(Routes& routes)
{
    routes.get("/user/emoji-store", [](Request& request) -> Response { return storeJson(storeOf(request)); });
    routes.put("/user/emoji-store", replace);
    routes.get("/user/emoji-store/catalog", catalog);
    routes.demo(stockAlice);
}

} // namespace jorvex::devserver
