// The development server with an account of a heavy user: bench_server FOLDER CHATS HISTORY MIXED

#include "tools/devserver/CrowdGroup.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

#include <QBuffer>

#include <iostream>

using namespace jorvex::devserver;

namespace {

constexpr int photoChats = 20;
constexpr int photosPerChat = 8;

// Multiples of three give the Chinese sentence and other numbers the English one, repeated one to
// five times so that bubbles differ in height. Number 7 gives "7 " and the English sentence three
// times, as 7 % 5 is 2.
QString sentence(int number)
{
    return QString::number(number) + ' ' +
           QString(number % 3 ? "Shall we meet at the station at nine? " : "明天九点在车站见面好吗？")
               .repeated(1 + number % 5);
}

// Draws a picture whose two hues follow from the number, stores it as an upload and returns the
// content of an image message that points to it. The same number gives the same picture again, but
// each call stores another upload.
QJsonObject photo(Backend& backend, int number)
{
    QImage image(1280, 960, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor::fromHsv(number * 37 % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv(number * 91 % 360, 200, 120));
    // The painter is a temporary, so it has finished with the image by the end of this statement,
    // before the image is saved.
    QPainter(&image).fillRect(image.rect(), gradient);
    QBuffer jpeg;
    image.save(&jpeg, "JPEG");
    return {{"media", QJsonObject{{"url", storeUpload(backend, "images", "photo.jpg", jpeg.data())},
                                  {"width", image.width()},
                                  {"height", image.height()}}}};
}

// Fills the backend with alice's chats before the server is put to use. Its messages go straight
// into a chat through append, whereas burst posts through postMessage.
class World {
public:
    explicit World(Backend& backend) : backend_(backend) {}

    Chat& addGroup(const QString& name, int texts)
    {
        // Both members must be in the chat before its first message, because append looks up
        // alice's membership to mark it read.
        auto& chat = backend_.chats().add(ChatKind::group, name);
        chat.addMember(alice_, Role::owner);
        chat.addMember(bob_);
        for (int number = 0; number < texts; ++number)
            append(chat, {.content = {{"text", sentence(number)}}});
        return chat;
    }

    // Goes through kinds of message in a cycle of twenty: one each of image, file, voice, reply,
    // link with emoji and reaction, and fourteen plain texts. Image, file and voice bring content
    // of their own and return early; the other cases adjust the text message, which is appended at
    // the end.
    void addMixedMessage(Chat& chat, int number)
    {
        Message message{.content = {{"text", sentence(number)}}};
        switch (number % 20) {
        case 3:
            return append(chat, {.type = messageType::image, .content = photo(backend_, number)});
        case 7:
            return append(chat, {.type = messageType::file,
                                 .content = {{"file", QJsonObject{{"url", "/uploads/files/a.pdf"},
                                                                  {"name", "Timetable.pdf"},
                                                                  {"size", 81234}}}}});
        case 11:
            return append(
                chat,
                {.type = messageType::voice,
                 .content = {{"voice", QJsonObject{{"url", "/uploads/voices/a.m4a"}, {"duration", 4000}}}}});
        case 5:
            // Needs an earlier message in the chat. A reply has a number such as 5 or 25, and the
            // one before it, 4 or 24, is a plain text, so sentence(number - 1) is the text of the
            // message that is quoted.
            message.replyTo = {{"msg_id", chat.messages.back().msgId},
                               {"sender_name", "Bob"},
                               {"content", sentence(number - 1)}};
            break;
        case 13:
            message.content["text"] = sentence(number) + " https://www.jorvex.example/trains 👍";
            break;
        case 17:
            message.reactions = {{"👍", bob_, now()}};
        }
        append(chat, message);
    }

    // Sets the sender itself, whatever the message came with, and leaves the chat read to its end
    // for alice.
    void append(Chat& chat, Message message)
    {
        // Looks at the sequence number before the message is added: after 1, 5 or 9 alice writes,
        // and otherwise bob, so she sends about a quarter of the messages.
        message.senderId = chat.lastSeq() % 4 == 1 ? alice_ : bob_;
        chat.append(std::move(message));
        chat.member(alice_).readSeq = chat.lastSeq();
    }

    /// The text by which the client knows that the chat is showing.
    void finish(Chat& chat) { append(chat, {.content = {{"text", "Last of " + chat.name}}}); }

private:
    // Must stay declared above the two ids, whose initializers read it.
    Backend& backend_;
    const QString alice_ = backend_.accounts().named("alice").uuid;
    const QString bob_ = backend_.accounts().named("bob").uuid;
};

// Posts that many texts from bob into the chat at once, numbered downwards: a count of 3 sends
// sentences 3, 2 and 1. A count that is not a number becomes 0 and posts nothing.
Response burst(Request& request)
{
    const auto bob = request.backend.accounts().named("bob").uuid;
    for (int number = request.param("count").toInt(); number > 0; --number)
        postMessage(request.backend, request.chat(),
                    {.senderId = bob, .content = {{"text", sentence(number)}}});
    return QJsonObject();
}

/// A contact book of that many friends for alice, with Chinese and Latin names.
Response addContacts(Request& request)
{
    // Fifteen surnames, which the 15 in the loop below must match: the given name moves on once
    // all surnames have been used. Number 17 takes surname 2 and given name 1, which makes 张芳17.
    // The pairs repeat after 150, but the number at the end keeps names within a call apart.
    const QStringList surnames =
        QString("王 李 张 刘 陈 杨 黄 赵 吴 周 Smith Brown Garcia Müller Ito").split(' ');
    const QStringList given = QString("伟 芳 娜 Anna Ben Chloe 敏 Omar 静 Zoe").split(' ');
    auto& contacts = request.backend.state<Contacts>();
    const auto alice = request.backend.accounts().named("alice").uuid;
    // Read once, before users are added, so that account names continue from those already there:
    // with 40 users the first is contact40, and a second call does not reuse names.
    const auto first = request.backend.accounts().users.size();
    for (qint64 number = 0; number < request.param("count").toInt(); ++number) {
        const auto name = surnames[number % surnames.size()] + given[(number / 15) % given.size()] +
                          QString::number(number);
        auto& user = request.backend.accounts().addUser(QString("contact%1").arg(first + number), name, "-");
        contacts.befriend(alice, user.uuid);
    }
    return QJsonObject();
}

/// A group of that many members that alice owns; it answers the group's id.
Response addCrowd(Request& request)
{
    const auto alice = request.backend.accounts().named("alice").uuid;
    const auto& crowd = addCrowdGroup(request.backend, "Crowd", alice, {}, request.param("count").toInt());
    return QJsonObject{{"chat_id", crowd.uuid}};
}

/// That many posts of bob's for his friend alice, newest last, each with one to nine of nine pictures.
Response addMoments(Request& request)
{
    auto& backend = request.backend;
    const auto alice = backend.accounts().named("alice").uuid;
    const auto bob = backend.accounts().named("bob").uuid;
    backend.state<Contacts>().befriend(alice, bob);
    QStringList pictures;
    // The nine pictures are stored once per request and shared by its posts, so a large count does
    // not encode more images.
    for (int number = 0; number < 9; ++number)
        pictures.append(photo(backend, 500 + number)["media"].toObject()["url"].toString());
    auto& moments = backend.state<Moments>();
    for (int number = 0; number < request.param("count").toInt(); ++number) {
        // Ids continue from the last one given, so repeated requests add to the posts already
        // there. Post 0 shows one picture, post 8 all nine, and post 9 one again.
        Moment moment{.id = ++moments.lastId,
                      .userId = bob,
                      .content = sentence(number),
                      .contentType = 2,
                      .mediaUrls = pictures.mid(0, 1 + number % 9),
                      .topics = {"周末"},
                      .createdAt = now()};
        moments.all.append(moment);
    }
    return QJsonObject();
}

} // namespace

int main(int argc, char** argv)
{
    // A missing argument reads as an empty string, and toInt makes 0 of a missing count, so the
    // fixed chats below are made in any case.
    const QCoreApplication application(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    DevServer server({.folder = arguments.value(1)});
    auto& backend = server.backend();
    backend.settings()["desktop_max_file_size"] = 1024;
    server.routes().post("/bench/:chat/burst/:count", burst);
    server.routes().post("/bench/contacts/:count", addContacts);
    server.routes().post("/bench/crowd/:count", addCrowd);
    server.routes().post("/bench/moments/:count", addMoments);

    World world(backend);
    // CHATS counts the chats made here as a whole: the photo chats and Mixed, Long and Short are
    // taken off first. With 100, this loop makes 77 groups, numbered 23 to 99; with 23 or fewer it
    // makes none.
    for (int number = photoChats + 3; number < arguments.value(2).toInt(); ++number)
        world.addGroup(QString("Group %1").arg(number), 2);
    for (int number = 0; number < photoChats; ++number) {
        auto& chat = world.addGroup(QString("Photos %1").arg(number), 2);
        // Numbers run on from chat to chat, so no two photos here share one: shot 3 of chat 2 is
        // photo 2 * 8 + 3 = 19.
        for (int shot = 0; shot < photosPerChat; ++shot)
            world.append(
                chat, {.type = messageType::image, .content = photo(backend, number * photosPerChat + shot)});
        world.finish(chat);
    }
    // The one text to start with means that the chat is not empty when the mixed messages begin.
    auto& mixed = world.addGroup("Mixed", 1);
    for (int number = 0; number < arguments.value(4).toInt(); ++number)
        world.addMixedMessage(mixed, number);
    world.finish(mixed);
    world.finish(world.addGroup("Long", arguments.value(3).toInt()));
    world.finish(world.addGroup("Short", 100));

    // Printed after the chats are in place, and flushed by endl, so a program reading this output
    // through a pipe gets the address at once and finds the data ready.
    std::cout << server.origin().toStdString() << std::endl;
    return QCoreApplication::exec();
}
