#include "features/contacts/ContactDirectory.h"
#include "features/contacts/BroadcastPageState.h"
#include "features/contacts/ContactsHubPageState.h"
#include "features/contacts/ContactsPageState.h"
#include "features/contacts/NewContactPageState.h"

#include "shared/people/picker/NameInitial.h"

#include <gtest/gtest.h>

namespace jorvex {
namespace {

ContactItem contact(const QString& id, const QString& name, const QString& uuid = {})
{
    ContactItem item;
    item.id = id;
    item.uuid = uuid;
    item.name = name;
    return item;
}

QStringList layout(const QList<DirectorySection>& sections)
{
    QStringList lines;
    for (const auto& section : sections) {
        QStringList names;
        for (const auto& item : section.contacts)
            names.append(item.name);
        lines.append(section.letter + ": " + names.join(", "));
    }
    return lines;
}

TEST(ContactDirectory, ListsNamesUnderTheirLetterWithTheOthersLast)
{
    const struct {
        QString name;
        QString letter;
    } cases[] = {
        {"张三", "Z"},     {"李四", "L"}, {"alice", "A"}, {"Émile", "#"}, {"1st", "#"},
        {"🙂 smile", "#"}, {"", "#"},     {"Ωmega", "#"}, {"%", "#"},     {"王", "W"},
    };
    for (const auto& [name, letter] : cases)
        EXPECT_EQ(directoryLetter(name), letter) << name.toStdString();

    const QList<ContactItem> book{contact("1", "Zoe"),  contact("2", "9lives"), contact("3", "bob"),
                                  contact("4", "张伟"), contact("5", "Amy"),    contact("6", "安娜")};
    NameOrder order;
    EXPECT_EQ(layout(contactSections(std::nullopt, book, {}, order)),
              (QStringList{"A: Amy, 安娜", "B: bob", "Z: 张伟, Zoe", "#: 9lives"}));
}

TEST(ContactDirectory, SortsEachLetterByNameWithChineseByItsPinyin)
{
    QList<ContactItem> book;
    for (const auto* name : {"Bella Petrov", "bob", "白雪", "Ben 10", "Bella Adams", "巴图", "Bai Li",
                             "Ben 9", "Bella Fischer", "Björn", "包子"})
        book.append(contact(QString::number(book.size()), QString::fromUtf8(name)));
    NameOrder order;
    const auto expected =
        QStringList{"B: 巴图, Bai Li, 白雪, 包子, Bella Adams, Bella Fischer, Bella Petrov, "
                    "Ben 9, Ben 10, Björn, bob"};
    EXPECT_EQ(layout(contactSections(std::nullopt, book, {}, order)), expected);
    // The remembered keys give the same order, whatever order the book comes in.
    std::ranges::reverse(book);
    EXPECT_EQ(layout(contactSections(std::nullopt, book, {}, order)), expected);

    const struct {
        QString name;
        QString key;
    } keys[] = {{"李娜", "li na"}, {" Lina ", "lina"}, {"王Wei", "wang wei"}, {"Émile", "émile"}, {"", ""}};
    for (const auto& [name, key] : keys)
        EXPECT_EQ(nameSortKey(name), key) << name.toStdString();
}

TEST(ContactDirectory, PutsTheUserFirstOnceAndSearchesEveryone)
{
    User user{.id = "7", .uuid = "u-7", .shortId = "123456", .username = "alice", .nickname = "Alice"};
    const auto self = selfContact(user);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->name, "Alice（我）");
    EXPECT_EQ(self->bio, "自己 123456");
    user.shortId = "12345";
    EXPECT_EQ(selfContact(user)->bio, "自己 ");
    user.uuid = " ";
    EXPECT_FALSE(selfContact(user));
    EXPECT_FALSE(selfContact(std::nullopt));

    auto bob = contact("2", "Bob", "u-2");
    bob.username = "bobby";
    const QList<ContactItem> book{contact("8", "Anna"), contact("7", "Alice", "u-7"), bob};
    NameOrder order;
    EXPECT_EQ(layout(contactSections(self, book, {}, order)),
              (QStringList{"A: Alice（我）, Anna", "B: Bob"}));
    EXPECT_EQ(layout(contactSections(self, book, "@bob", order)), QStringList{"B: Bob"});
    EXPECT_EQ(layout(contactSections(self, book, "nobody", order)), QStringList());
    // The user leads the letter even where the name would come later.
    EXPECT_EQ(layout(contactSections(self, book + QList{contact("9", "Aaron")}, {}, order)),
              (QStringList{"A: Alice（我）, Aaron, Anna", "B: Bob"}));
}

TEST(ContactDirectory, OffersTheIndexOnlyWhereItHelps)
{
    const auto sections = [](int count, int letters) {
        QList<DirectorySection> made;
        for (int index = 0; index < count; ++index) {
            const QString letter(QChar('A' + index * letters / count));
            if (made.isEmpty() || made.last().letter != letter)
                made.append({letter, {}});
            made.last().contacts.append(contact(QString::number(index), letter));
        }
        return made;
    };
    EXPECT_TRUE(usesLetterIndex(sections(3, 1), false, false));
    EXPECT_FALSE(usesLetterIndex(sections(3, 1), true, false));
    EXPECT_FALSE(usesLetterIndex({}, false, false));
    EXPECT_FALSE(usesLetterIndex(sections(11, 3), false, true));
    EXPECT_FALSE(usesLetterIndex(sections(30, 1), false, true));
    EXPECT_TRUE(usesLetterIndex(sections(12, 2), false, true));

    const auto rows = directoryRows(sections(4, 2), true, {});
    QStringList keys;
    for (const auto& row : rows)
        keys.append(row.key + (row.lastInSection ? "." : ""));
    EXPECT_EQ(keys,
              (QStringList{"letter:A", "contact:0", "contact:1.", "letter:B", "contact:2", "contact:3."}));
}

TEST(FriendRequestRows, ShowEachDirectionAndOfferDecisionsOnlyForPendingOnesReceived)
{
    const auto request = [](int id, const QJsonValue& incoming, const QString& status) {
        QJsonObject object{{"id", id}, {"status", status}, {"name", QString("n%1").arg(id)}};
        if (!incoming.isUndefined())
            object.insert("incoming", incoming);
        return object;
    };
    const QList<QJsonObject> requests{
        request(1, true, "pending"),  request(2, true, "accepted"),
        request(3, true, "rejected"), request(4, true, "expired"),
        request(5, false, "pending"), request(6, QJsonValue::Undefined, "pending")};
    QStringList received;
    for (const auto& row : friendRequestRows(requests, true, {1}))
        received.append(row.name + ":" + (row.decidable ? "decide" : row.statusText) + (row.busy ? "*" : ""));
    EXPECT_EQ(received, (QStringList{"n1:decide*", "n2:已同意", "n3:已拒绝", "n4:等待验证"}));
    const auto sent = friendRequestRows(requests, false, {});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].statusText, "等待验证");
    EXPECT_FALSE(sent[0].decidable);
}

TEST(SearchResults, ReadHitsAndTheKeywordAsTheServerExpects)
{
    EXPECT_EQ(searchKeyword("  @alice "), "alice");
    EXPECT_EQ(searchKeyword("@@alice"), "@alice");
    EXPECT_EQ(searchKeyword(" @ "), "");

    const auto hit =
        SearchResult::fromJson(Json(QJsonObject{{"id", "g1"}, {"nickname", "Hikers"}, {"type", "room"}}));
    EXPECT_EQ(hit.name, "Hikers");
    EXPECT_EQ(hit.type, "channel");
    EXPECT_EQ(SearchResult::fromJson(Json(QJsonObject{{"id", "u"}})).type, "user");
    EXPECT_THROW(SearchResult::fromJson(Json(QJsonObject{{"id", 5}})), JsonError);
}

TEST(BroadcastCheckpoint, KeepsWhatAResumedBatchNeedsAndRefusesWhatItCannotRead)
{
    const QJsonObject stored{
        {"name", "hike.png"},
        {"video", false},
        {"countdown", true},
        {"media",
         QJsonObject{{"url", "https://m.jorvex.example/a.png"}, {"size", 10}, {"mime_type", "image/png"}}},
        {"ids", QJsonObject{{"u3", "id-3"}}},
        {"rooms", QJsonObject{{"u1", "c1"}, {"u3", "c3"}}},
        {"results", QJsonObject{{"u1", "sent"}, {"u3", "unknown"}, {"u4", "pending"}}}};
    const auto batch = BroadcastBatch::fromJson(stored, "alice");
    EXPECT_TRUE(batch->isUploaded());
    EXPECT_TRUE(batch->attachment().countdown);
    EXPECT_EQ(batch->attachment().path, "hike.png");
    EXPECT_EQ(batch->messageId("u3"), "id-3");
    EXPECT_EQ(batch->room("u1"), "c1");
    EXPECT_EQ(batch->result("u3"), BroadcastResult::unknown);
    const auto again = batch->toJson();
    EXPECT_EQ(again["results"], stored["results"]);
    EXPECT_FALSE(again.contains("path") || again.contains("size") || again.contains("modified"));
    EXPECT_EQ(BroadcastBatch::storageKey("alice"), "broadcast.media.v1.alice");

    auto video = stored;
    video["video"] = true;
    EXPECT_FALSE(BroadcastBatch::fromJson(video, "alice")->attachment().countdown);
    auto noRooms = stored;
    noRooms.remove("rooms");
    EXPECT_EQ(BroadcastBatch::fromJson(noRooms, "alice")->room("u1"), "");
    for (const auto& broken : {QJsonObject{{"results", QJsonObject{{"u1", "maybe"}}}},
                               QJsonObject{{"ids", QJsonArray()}}, QJsonObject{{"ids", QJsonValue()}}}) {
        auto damaged = stored;
        for (auto it = broken.begin(); it != broken.end(); ++it)
            damaged[it.key()] = it.value();
        if (damaged["ids"].isNull())
            damaged.remove("ids");
        EXPECT_THROW(BroadcastBatch::fromJson(damaged, "alice"), std::runtime_error);
    }

    EXPECT_EQ(broadcastSummary({}), "Each friend receives a private message. No group is created.");
    EXPECT_EQ(broadcastSummary({{"a", BroadcastResult::sent},
                                {"b", BroadcastResult::sent},
                                {"c", BroadcastResult::failed},
                                {"d", BroadcastResult::pending}}),
              "Sent 2 · Queued 0 · Failed 1 · Not sent 1");
}

} // namespace
} // namespace jorvex
