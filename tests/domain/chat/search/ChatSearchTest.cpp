/*
 * Tests the search of chat history, from matching one name or text up to whole searches in an
 * account's store. The store picks the messages that contain the term, and a predicate lets in
 * those whose shown words are not in their content, such as calls. The search returns hits newest
 * first, up to a limit, and only from the conversations it is handed. Several tests build a second
 * search over a store with small reads, so that the path beyond the first window of messages runs
 * as well.
 */
#include "core/i18n/AppLanguage.h"
#include "core/services/storage/Sql.h"
#include "domain/chat/search/ChatHistorySearch.h"
#include "domain/chat/search/SearchMatching.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

const auto start = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// The id, the sequence number and the time all follow from number, so a higher number is a newer
// message and the ids in the expected lists show the order directly.
MessageModel stored(int number, MsgType type, const QString& content, const QString& chatId = "chat")
{
    return {.id = QString::number(number),
            .chatId = chatId,
            .seq = number,
            .type = type,
            .status = MsgStatus::sent,
            .content = content,
            .createdAt = start.addSecs(number)};
}

TEST(SearchMatching, NamesMatchAsWrittenInPinyinAndByInitials)
{
    // Pinyin matches in full, in part and by initials, without regard to case. Initials work for
    // Chinese names only: zs finds 张三, but aw does not find Alice Wang. A percent sign is an
    // ordinary character.
    const struct {
        QString name, query;
        bool matches;
    } cases[] = {
        {"张三", "zs", true},        {"张三", "zhang", true}, {"张三", "ZhangSan", true},
        {"张三", "三", true},        {"张三", "zx", false},   {"Alice Wang", "wang", true},
        {"Alice Wang", "aw", false}, {"50%", "%", true},      {"", "a", false},
    };
    for (const auto& [name, query, matches] : cases)
        EXPECT_EQ(nameMatches(name, query), matches) << name.toStdString() << " / " << query.toStdString();
}

TEST(SearchMatching, AMessageIsFoundUnderWhatItShows)
{
    // The words a call is found by depend on the language, so it is fixed here.
    setCurrentLanguage(AppLanguage::en);
    auto file = stored(1, MsgType::file, "https://host/f");
    file.fileName = "report.pdf";
    auto card = stored(2, MsgType::contact, "{}");
    card.contactName = "Carol";
    auto burnt = stored(3, MsgType::text, "secret");
    burnt.burnAfterRead = true;
    auto deleted = stored(4, MsgType::text, "gone");
    deleted.isDeleted = true;

    // A file is found by its name and not by its address, and a card by its contact. Nothing is
    // searchable in a message that is burnt after reading, deleted, an image, a file without a
    // name or a system message of unknown type. A call gives the name of its kind without the
    // duration, whichever language its content is in.
    const struct {
        MessageModel message;
        std::optional<QString> text;
    } cases[] = {
        {stored(0, MsgType::text, "  hello  "), "hello"},
        {file, "report.pdf"},
        {stored(5, MsgType::file, "x"), std::nullopt},
        {card, "Carol"},
        {burnt, std::nullopt},
        {deleted, std::nullopt},
        {stored(6, MsgType::call, "视频通话 01:02"), "Video Call"},
        {stored(7, MsgType::call, "Voice call 00:10"), "Voice Call"},
        {stored(8, MsgType::system, "{\"type\":\"mystery\"}"), std::nullopt},
        {stored(9, MsgType::image, "photo.jpg"), std::nullopt},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(searchableMessageText(message, "me"), text) << message.id.toStdString();

    // The same call is now found under its Chinese name. English is set again afterwards because
    // the language outlives the test.
    setCurrentLanguage(AppLanguage::zhCN);
    EXPECT_EQ(searchableMessageText(stored(6, MsgType::call, "video"), "me"), "视频通话");
    setCurrentLanguage(AppLanguage::en);
}

TEST(SearchMatching, TheSpanIsFoundInTheTextItself)
{
    // The pair is offset and length in the original text, so case is ignored without changing the
    // positions: "world" starts at 6 and is 5 long. An empty query has no span.
    EXPECT_EQ(matchSpan("Hello World", "world"), std::pair(qsizetype(6), qsizetype(5)));
    EXPECT_EQ(matchSpan("周末见", "周末"), std::pair(qsizetype(0), qsizetype(2)));
    EXPECT_EQ(matchSpan("abc", "%"), std::nullopt);
    EXPECT_EQ(matchSpan("abc", ""), std::nullopt);
}

class HistorySearch : public ContainerTest {
protected:
    // The account comes first, since the search holds on to the store it is given and that store
    // belongs to the account.
    HistorySearch()
    {
        await(appContainer().setAccount("alice"));
        search.emplace(store(), "alice");
    }

    static MessageRepository& store() { return messageRepositoryProvider(); }

    // Stands for the list of conversations the user can see. The name is derived from the id, so a
    // hit can be checked for carrying the right conversation.
    static QList<ChatRef> inbox(const QStringList& ids)
    {
        QList<ChatRef> rows;
        for (const auto& id : ids)
            rows.append(std::make_shared<const ChatItem>(ChatItem{.id = id, .name = "Chat " + id}));
        return rows;
    }

    // Keeps the order of the hits, so a comparison with the result checks the sorting too.
    static QStringList ids(const QList<HistoryHit>& hits)
    {
        QStringList ids;
        for (const auto& hit : hits)
            ids.append(hit.messageId);
        return ids;
    }

    // Made once the account's store is there.
    std::optional<ChatHistorySearch> search;
};

TEST_F(HistorySearch, KeepsTheNewestFiftyOfTheInboxsConversations)
{
    // Every fifth message matches, which makes 60 matches, from 0 to 295, for 50 places.
    QList<MessageModel> messages;
    for (int number = 0; number < 300; ++number)
        messages.append(
            stored(number, MsgType::text, number % 5 ? "noise" : "weekend " + QString::number(number)));
    // Newer than all the matches in the chat, so it would come first if conversations outside the
    // inbox were searched.
    messages.append(stored(1000, MsgType::text, "weekend elsewhere", "left"));
    messages.append(stored(1001, MsgType::call, "voice"));
    await(store().putAll(messages));

    // The query is trimmed and its case ignored.
    const auto hits = await(search->search(" WEEKEND ", inbox({"chat"}), {}));
    ASSERT_THAT(hits, SizeIs(ChatHistorySearch::hitLimit));
    EXPECT_EQ(hits.first().messageId, "295");
    // The fiftieth hit counting down from 295 in steps of five: 295 - 49 * 5 = 50.
    EXPECT_EQ(hits.last().messageId, "50");
    EXPECT_EQ(hits.first().chat.name, "Chat chat");
    EXPECT_EQ(hits.first().text, "weekend 295");

    // A call is found by the name of its kind, which only this side knows.
    EXPECT_THAT(ids(await(search->search("voice", inbox({"chat"}), {}))), ElementsAre("1001"));
    // No conversations or a blank query give no hits, rather than everything.
    EXPECT_THAT(ids(await(search->search("weekend", {}, {}))), ElementsAre());
    EXPECT_THAT(ids(await(search->search("  ", inbox({"chat"}), {}))), ElementsAre());
}

TEST_F(HistorySearch, WildcardsAndQuotesAreTakenAsTheyStand)
{
    // Each of the first three messages holds a character with a meaning in SQL or its patterns. If
    // % or _ worked as a wildcard, it would bring back the other messages as well.
    await(store().putAll({stored(1, MsgType::text, "100% sure"), stored(2, MsgType::text, "a_b"),
                          stored(3, MsgType::text, "it's \"quoted\""), stored(4, MsgType::text, "plain")}));
    const auto chat = inbox({"chat"});
    EXPECT_THAT(ids(await(search->search("%", chat, {}))), ElementsAre("1"));
    EXPECT_THAT(ids(await(search->search("_", chat, {}))), ElementsAre("2"));
    EXPECT_THAT(ids(await(search->search("'s \"", chat, {}))), ElementsAre("3"));
    // All the special characters in a row occur in no message, so the query must come back empty
    // and not fail.
    EXPECT_THAT(ids(await(search->search("%_'\"", chat, {}))), ElementsAre());
    // A query far longer than any stored text is accepted too and finds nothing.
    EXPECT_THAT(ids(await(search->search(QString(10'000, 'p'), chat, {}))), ElementsAre());
}

TEST_F(HistorySearch, ReadsOnUntilItHasItsHitsOrHasLookedAtEveryMessage)
{
    QList<MessageModel> messages;
    // The three oldest messages hold "zz"; of the others the 99 odd ones hold "ab", almost twice
    // the limit.
    for (int number = 0; number < 200; ++number)
        messages.append(stored(number, MsgType::text, number < 3 ? "zz top" : number % 2 ? "ab" : "cd"));
    await(store().putAll(messages));
    // Ten messages a read, so that each query takes many reads.
    const MessageRepository small(databaseServiceProvider(), "alice", 10);
    ChatHistorySearch bounded(small, "alice");

    // A common one stops at fifty hits; a rare one reaches the oldest messages.
    EXPECT_THAT(await(bounded.search("ab", inbox({"chat"}), {})), SizeIs(ChatHistorySearch::hitLimit));
    EXPECT_THAT(ids(await(bounded.search("zz", inbox({"chat"}), {}))), ElementsAre("2", "1", "0"));
}

TEST_F(HistorySearch, AWordBehindManySystemLinesAndCallsIsFoundAndTheyAreNotOffered)
{
    setCurrentLanguage(AppLanguage::en);
    // The only text that matches is the oldest message, behind 700 calls and 700 system lines.
    QList<MessageModel> messages{stored(0, MsgType::text, "a zebracorn at last")};
    for (int number = 1; number <= 1400; ++number) {
        messages.append(number % 2
                            ? stored(number, MsgType::call, "voice 00:1" + QString::number(number % 10))
                            : stored(number, MsgType::system, "Bob joined the group"));
    }
    // More calls are stored than one page holds, which the size expected for "Voice Call" below
    // relies on.
    await(store().putAll(messages));

    EXPECT_THAT(ids(await(search->search("zebracorn", inbox({"chat"}), {}))), ElementsAre("0"));
    EXPECT_THAT(ids(await(search->search("zq", inbox({"chat"}), {}))), ElementsAre());
    // Only the lines that show the query come from the store: one page holds them all.
    for (const auto* term : {"zebracorn", "ze", "Voice Call", "joined"}) {
        const auto page = await(store().search(term, {"chat"}, {}, [term](qint64 type, const QString&) {
            return type == int(MsgType::call) && QString(term) == "Voice Call";
        }));
        const auto wanted = QString(term) == "Voice Call"    ? MessageRepository::searchPageSize
                            : QString(term).startsWith("ze") ? 1
                                                             : 0;
        EXPECT_THAT(page.messages, SizeIs(wanted)) << term;
    }
}

TEST_F(HistorySearch, FindsWhatABruteForceScanFindsWhateverTheTimeOrTheCharacters)
{
    // A C string would end at this character, so it shows whether texts and queries are handled by
    // their full length.
    const QChar nul(0);
    const auto at = [](const char* time) { return QDateTime::fromString(time, Qt::ISODate); };
    // In the order of storing; the search lists them newest first, those without a time last.
    const struct {
        QString content;
        QDateTime time;
    } stores[] = {
        {"today's zebra", at("2026-05-01T10:00:00")},
        {"zebra of 1969", at("1969-07-20T20:17:40")},
        {"zebra of 1900", at("1900-01-01T00:00:00")},
        {"zebra of 2150", at("2150-03-04T05:06:07")},
        {"zebra of 9999", at("9999-12-31T23:59:59")},
        {"zebra without a time", QDateTime()},
        {"ze" + QString(nul) + "bra", at("2026-05-02T10:00:00")},
        {"another zebra", QDateTime()},
        {"Zebra at 2109", at("2109-06-01T00:00:00")},
        // What LIKE would take for a wildcard or leave to its escape, and letters that fold to others.
        {"100% sure", at("2026-04-01T00:00:00")},
        {"a_b and a\\b", at("2026-04-02T00:00:00")},
        {"5 \u212A and \u017F", at("2026-04-03T00:00:00")},
        {"Дождь идёт", at("2026-04-04T00:00:00")},
        {"周末去爬山", at("2026-04-05T00:00:00")},
        {"ΣΣ and ς", QDateTime()},
        {"zebra at 100" + QString(nul) + "% and " + QString(nul) + "_", at("2026-04-06T00:00:00")},
    };
    QList<MessageModel> messages;
    for (const auto& [content, time] : stores) {
        auto message = stored(int(messages.size()), MsgType::text, content);
        // The time of storing order is replaced, so position in the list and time disagree on
        // purpose. An invalid time is kept as it is.
        message.createdAt = time;
        messages.append(message);
    }
    // A file and a contact card are found by their names.
    auto file = stored(int(messages.size()), MsgType::file, "https://host/plan");
    // The card is numbered one further because the file is not in the list yet.
    file.fileName = "plan_b%.txt";
    auto card = stored(int(messages.size()) + 1, MsgType::contact, "{}");
    card.contactName = "Kelvin" + QString(nul) + "周";
    messages.append({file, card});
    await(store().putAll(messages));

    // The reference result: it runs the matching functions over each message in memory, without
    // the store, and sorts as the search should.
    const auto bruteForce = [&](const QString& query) {
        QList<std::pair<qsizetype, const MessageModel*>> found;
        for (qsizetype row = 0; row < messages.size(); ++row) {
            const auto text = searchableMessageText(messages[row], "alice");
            // Keeps pointers into messages, which therefore must not change while the result is
            // being built.
            if (text && matchSpan(*text, query))
                found.append({row, &messages[row]});
        }
        std::ranges::sort(found, [](const auto& left, const auto& right) {
            const auto& [leftRow, a] = left;
            const auto& [rightRow, b] = right;
            // Messages with a time come before those without. Among equals, including two without
            // a time, the one stored later is first. For "zebra" this gives rows 4, 3, 8, 0, 15,
            // 1, 2 and then 7 and 5.
            if (a->createdAt.isValid() != b->createdAt.isValid())
                return a->createdAt.isValid();
            if (a->createdAt != b->createdAt)
                return a->createdAt > b->createdAt;
            return leftRow > rightRow;
        });
        QStringList ids;
        for (const auto& [row, message] : found)
            ids.append(message->id);
        return ids;
    };
    const QString queries[] = {"zebra",
                               "ZEBRA",
                               "ze",
                               "z",
                               "of 19",
                               "time",
                               "ti",
                               QString(nul),
                               "ze" + QString(nul),
                               "ze" + QString(nul) + "bra",
                               QString(nul) + "bra",

                               "2150",
                               "21",
                               "%",
                               "_",
                               "\\",
                               "b%",
                               "a_",
                               "k",
                               "S",
                               "\u017F",
                               "до",
                               "Д",
                               "周末",
                               "周",
                               "σς",
                               QString(nul) + "%"};
    // Read through a window of the newest messages, and through one of two that leaves the rest to a read of
    // all the older ones at once.
    const MessageRepository small(databaseServiceProvider(), "alice", 2);
    ChatHistorySearch bounded(small, "alice");
    for (const auto& query : queries) {
        const auto expected = bruteForce(query);
        // Makes the NUL visible in a failure message, on a copy because the query is const.
        const auto shown = QString(query).replace(nul, "\\0").toStdString();
        // Without this, a query that matches nothing would pass even if the search found nothing
        // at all.
        EXPECT_FALSE(expected.isEmpty()) << shown;
        EXPECT_EQ(ids(await(search->search(query, inbox({"chat"}), {}))), expected) << shown;
        EXPECT_EQ(ids(await(bounded.search(query, inbox({"chat"}), {}))), expected) << shown;
    }
}

TEST_F(HistorySearch, TheStoreMatchesAShortTermItselfAndReadsNoTextThatLacksIt)
{
    QList<MessageModel> messages;
    // Message 7 lies far behind the newest ten, so the small store has to go past its first window
    // to reach it.
    for (int number = 0; number < 300; ++number)
        messages.append(
            stored(number, MsgType::text, number == 7 ? "xq: 100% OK" : "周末 " + QString::number(number)));
    await(store().putAll(messages));
    // Reads the connection's counter of compared texts, through the database service because the
    // connection is used only inside run.
    const auto compared = [] {
        return await(databaseServiceProvider().run(
            "alice", [](sql::Connection& database) { return database.comparedTexts(); }));
    };
    // Through the first window, and through all the older messages at once.
    const MessageRepository small(databaseServiceProvider(), "alice", 10);
    ChatHistorySearch bounded(small, "alice");
    // Taken after the messages are stored, so that only the searches below could raise it.
    const auto before = compared();
    // Short terms, among them a wildcard character and two whose case differs from the stored
    // "OK".
    for (const auto* term : {"xq", "%", "k", "Ok"})
        EXPECT_THAT(ids(await(bounded.search(term, inbox({"chat"}), {}))), ElementsAre("7")) << term;
    // A term found in nearly every message must also leave the counter alone while the hits fill
    // up to the limit.
    EXPECT_THAT(await(bounded.search("末", inbox({"chat"}), {})), SizeIs(ChatHistorySearch::hitLimit));
    EXPECT_EQ(compared(), before);
}

TEST_F(HistorySearch, ACancelledSearchReadsNoFurtherPage)
{
    QList<MessageModel> messages;
    // The match is the oldest of 400 messages, so a search has to get through all the newer ones
    // before it can report it.
    for (int number = 0; number < 400; ++number)
        messages.append(stored(number, MsgType::text, number == 0 ? "needle" : "hay"));
    await(store().putAll(messages));

    CancelToken cancel;
    // The search is started but not awaited, so the cancellation arrives before its result is
    // collected.
    auto running = search->search("needle", inbox({"chat"}), cancel);
    cancel.cancel();
    // A cancelled search ends with an empty list and does not throw.
    EXPECT_THAT(await(running), ElementsAre());
    // The same query with a fresh token finds the message, so the empty list above came from the
    // cancellation and not from the data.
    EXPECT_THAT(ids(await(search->search("needle", inbox({"chat"}), {}))), ElementsAre("0"));
}

} // namespace
} // namespace jorvex
