#include "tools/devserver/DemoData.h"

namespace jorvex::devserver {
namespace {

struct Line {
    const User& sender;
    int minutesAgo;
    QString text;
    int type = messageType::text;
};

constexpr int hour = 60, day = 24 * hour;

/// Whoever writes a line has read everything before it.
void write(Chat& chat, std::initializer_list<Line> lines)
{
    chat.createdAt = now().addSecs(-60 * lines.begin()->minutesAgo);
    for (const auto& line : lines) {
        chat.append({.senderId = line.sender.uuid,
                     .type = line.type,
                     .content = {{"text", line.text}},
                     .createdAt = now().addSecs(-60 * line.minutesAgo)});
        chat.member(line.sender.uuid).readSeq = chat.lastSeq();
    }
}

Chat& addPublicChat(Backend& backend, ChatKind kind, const QString& name, const User& owner)
{
    auto& chat = backend.chats().add(kind, name);
    chat.isPublic = true;
    chat.addMember(owner.uuid, Role::owner);
    for (const auto& user : backend.accounts().users)
        chat.addMember(user.uuid);
    return chat;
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
        user.phone = QString("1380000000%1").arg(user.id);
        user.bio = bio;
        user.isDemo = true;
    }
}

void addDemoChats(Backend& backend)
{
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
    write(backend.chats().direct(alice.uuid, carol.uuid),
          {{carol, 3 * day, "周五的设计评审改到下午三点，可以吗？"},
           {alice, 3 * day - 4, "没问题，我把新的草图带上。"},
           {carol, 3 * day - 5, "太好了，到时见！"},
           {alice, 3 * day - 6, "See you then."}});
    write(
        backend.chats().direct(bob.uuid, carol.uuid),
        {{carol, 5 * hour, "Could you send me that sourdough recipe?"},
         {bob, 5 * hour - 9, "500 g flour, 375 g water, 100 g starter, 10 g salt.\nThe rest is patience."}});

    auto& group = addPublicChat(backend, ChatKind::group, "Weekend Hike", alice);
    group.description = "Routes, trains and who brings what.";
    group.member(bob.uuid).role = Role::admin;
    write(group, {{alice, 2 * day, "Alice 创建了群聊", messageType::system},
                  {alice, 2 * day - 1, "Ridge trail this Saturday? About 14 km, with a lake halfway."},
                  {carol, 2 * day - 15, "I'm in! 我带水果 🍊"},
                  {bob, 2 * day - 30, "Count me in. Timetable: https://rail.example/weekend"},
                  {carol, 55, "Meet at the north gate at 7:30?"}});

    auto& channel = addPublicChat(backend, ChatKind::channel, "Jorvex News", carol);
    channel.description = "Tips and release notes.";
    channel.username = "jorvex_news";
    write(channel, {{carol, 9 * day, "Carol 创建了频道", messageType::system},
                    {carol, 9 * day - 2, "Welcome to Jorvex! Tips and release notes appear here."},
                    {carol, 7 * hour, "Tip: right-click a message to reply, forward or pin it."}});
}

} // namespace jorvex::devserver
