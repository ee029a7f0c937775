/*
 * Fills a fresh server with people and conversations. addDemoUsers() must run first, because
 * addDemoChats() looks up alice, bob and carol by name. The histories go through write(), which
 * dates the lines relative to now and moves each sender's read position, so what is left unread
 * follows from who wrote last.
 */
#include "tools/devserver/DemoData.h"

#include "tools/devserver/DemoPictures.h"

namespace jorvex::devserver {
namespace {

// Holds the sender by reference, so the user must stay in place until write() has run.
struct Line {
    const User& sender;
    int minutesAgo;
    QString text;
    int type = messageType::text;
};

// In minutes, like minutesAgo: day + 42 is 1482 minutes ago.
constexpr int hour = 60, day = 24 * hour;

/// Whoever writes a line has read everything before it.
void write(Chat& chat, std::initializer_list<Line> lines)
{
    // The chat is as old as its first line, so the list must not be empty and must begin with the
    // oldest line.
    chat.createdAt = now().addSecs(-60 * lines.begin()->minutesAgo);
    for (const auto& line : lines) {
        chat.append({.senderId = line.sender.uuid,
                     .type = line.type,
                     .content = {{"text", line.text}},
                     .createdAt = now().addSecs(-60 * line.minutesAgo)});
        // Only the sender's position moves. In the chat of Alice and Bob, Alice's last line is the
        // fourth of six, so Bob's two newest stay unread for her.
        chat.member(line.sender.uuid).readSeq = chat.lastSeq();
    }
}

Chat& addPublicChat(Backend& backend, ChatKind kind, const QString& name, const User& owner)
{
    auto& chat = backend.chats().add(kind, name);
    chat.isPublic = true;
    chat.addMember(owner.uuid, Role::owner);
    // Takes in everyone who has an account at this moment, so accounts added later are not
    // members.
    for (const auto& user : backend.accounts().users)
        chat.addMember(user.uuid);
    return chat;
}

/// More friends for Alice, who cannot sign in, and a portrait for everybody.
void addDemoFriends(Backend& backend)
{
    const std::pair<QString, QString> friends[] = {
        {"daniel", "Daniel"}, {"lina", "李娜"}, {"omar", "Omar"}, {"xiaoyu", "王小雨"}, {"zhangwei", "张伟"}};
    for (const auto& [username, nickname] : friends)
        backend.accounts().addUser(username, nickname, QUuid::createUuid().toString());
    int number = 0;
    // Runs over all accounts, not just the new ones, so that alice, bob and carol get portraits as
    // well.
    for (auto& user : backend.accounts().users)
        user.avatar = storeDemoPortrait(backend, number++);
}

void addFriendChats(Backend& backend, const User& alice)
{
    const auto& lina = backend.accounts().named("lina");
    const auto& daniel = backend.accounts().named("daniel");
    const auto& wei = backend.accounts().named("zhangwei");

    write(backend.chats().direct(alice.uuid, lina.uuid),
          {{alice, 3 * hour, "照片整理好了吗？"}, {lina, 2 * hour, "好啦，今晚发给你 🎉"}});
    write(backend.chats().direct(alice.uuid, daniel.uuid),
          {{daniel, day + hour, "Thanks for the map. We found the hut before dark."},
           {alice, day + 50, "Any time!"}});

    auto& team = backend.chats().add(ChatKind::group, "设计小组");
    team.avatar = storeDemoLandscape(backend, "avatars", {192, 192}, 280);
    team.addMember(wei.uuid, Role::owner);
    team.addMember(lina.uuid);
    team.addMember(alice.uuid);
    // Alice writes nothing in this group, so for her it is a muted chat with three unread lines.
    team.member(alice.uuid).notificationsOff = true;
    write(team, {{wei, 5 * hour, "新的配色方案已经放到共享目录了。"},
                 {lina, 5 * hour - 12, "绿色比上一版舒服多了"},
                 {wei, 4 * hour, "那就定这一版，周五评审。"}});
}

} // namespace

void addDemoUsers(Backend& backend, const QString& password)
{
    const std::pair<QString, QString> people[] = {
        {"Alice", "Maps, mountains and strong coffee."},
        {"Bob", "Ask me about bread."},
        {"Carol", "慢慢来，比较快。"},
    };
    for (const auto& [name, bio] : people) {
        auto& user = backend.accounts().addUser(name.toLower(), name, password);
        // The id completes the number, so the phones in the header hold only while these users get
        // the ids 1 to 3, as the first accounts of an empty store.
        user.phone = QString("1380000000%1").arg(user.id);
        user.bio = bio;
        user.isDemo = true;
    }
}

void addDemoChats(Backend& backend)
{
    // Comes first because the public chats below take in every account that exists, and
    // addFriendChats() looks up some of these friends by name.
    addDemoFriends(backend);
    const auto& alice = backend.accounts().named("alice");
    const auto& bob = backend.accounts().named("bob");
    const auto& carol = backend.accounts().named("carol");

    write(backend.chats().direct(alice.uuid, bob.uuid),
          {{bob, day + 42, "Did the new lens arrive?"},
           {alice, day + 40, "This morning! It is heavier than it looks."},
           {bob, day + 39, "Bring it on Saturday. I will carry the lunch."},
           {alice, day + 38, "👍"},
           {bob, 12, "The forecast changed: clear skies all weekend ☀️"},
           {bob, 11, "Shall we take the early train?"}});
    // Subtracting makes a line newer: 3 * day - 4 is four minutes after 3 * day. Alice writes last
    // here, so nothing is unread for her.
    write(backend.chats().direct(alice.uuid, carol.uuid),
          {{carol, 3 * day, "周五的设计评审改到下午三点，可以吗？"},
           {alice, 3 * day - 4, "没问题，我把新的草图带上。"},
           {carol, 3 * day - 5, "太好了，到时见！"},
           {alice, 3 * day - 6, "See you then."}});
    // A chat that Alice has no part in.
    write(
        backend.chats().direct(bob.uuid, carol.uuid),
        {{carol, 5 * hour, "Could you send me that sourdough recipe?"},
         {bob, 5 * hour - 9, "500 g flour, 375 g water, 100 g starter, 10 g salt.\nThe rest is patience."}});

    addFriendChats(backend, alice);

    auto& group = addPublicChat(backend, ChatKind::group, "Weekend Hike", alice);
    group.avatar = storeDemoLandscape(backend, "avatars", {192, 192}, 195);
    // Pinning belongs to the membership, so the group is pinned for Alice alone.
    group.member(alice.uuid).pinned = true;
    group.description = "Routes, trains and who brings what.";
    group.member(bob.uuid).role = Role::admin;
    // The opening notice is written as an ordinary line of type system, which lets it carry a time
    // two days back.
    write(group, {{alice, 2 * day, "Alice 创建了群聊", messageType::system},
                  {alice, 2 * day - 1, "Ridge trail this Saturday? About 14 km, with a lake halfway."},
                  {carol, 2 * day - 15, "I'm in! 我带水果 🍊"},
                  {bob, 2 * day - 30, "Count me in. Timetable: https://rail.example/weekend"},
                  {carol, 55, "Meet at the north gate at 7:30?"}});

    auto& channel = addPublicChat(backend, ChatKind::channel, "Jorvex News", carol);
    channel.avatar = storeDemoLandscape(backend, "avatars", {192, 192}, 20);
    channel.description = "Tips and release notes.";
    channel.username = "jorvex_news";
    // Carol writes every line, so the whole channel is unread for all the others.
    write(channel, {{carol, 9 * day, "Carol 创建了频道", messageType::system},
                    {carol, 9 * day - 2, "Welcome to Jorvex! Tips and release notes appear here."},
                    {carol, 7 * hour, "Tip: right-click a message to reply, forward or pin it."}});
}

} // namespace jorvex::devserver
