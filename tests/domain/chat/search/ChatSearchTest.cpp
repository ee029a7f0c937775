#include "core/i18n/AppLanguage.h"
#include "domain/chat/search/ChatHistorySearch.h"
#include "domain/chat/search/SearchMatching.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

const auto start = QDateTime::fromSecsSinceEpoch(1'700'000'000);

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
    setCurrentLanguage(AppLanguage::en);
    auto file = stored(1, MsgType::file, "https://host/f");
    file.fileName = "report.pdf";
    auto card = stored(2, MsgType::contact, "{}");
    card.contactName = "Carol";
    auto burnt = stored(3, MsgType::text, "secret");
    burnt.burnAfterRead = true;
    auto deleted = stored(4, MsgType::text, "gone");
    deleted.isDeleted = true;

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

    setCurrentLanguage(AppLanguage::zhCN);
    EXPECT_EQ(searchableMessageText(stored(6, MsgType::call, "video"), "me"), "视频通话");
    setCurrentLanguage(AppLanguage::en);
}

TEST(SearchMatching, TheSpanIsFoundInTheTextItself)
{
    EXPECT_EQ(matchSpan("Hello World", "world"), std::pair(qsizetype(6), qsizetype(5)));
    EXPECT_EQ(matchSpan("周末见", "周末"), std::pair(qsizetype(0), qsizetype(2)));
    EXPECT_EQ(matchSpan("abc", "%"), std::nullopt);
    EXPECT_EQ(matchSpan("abc", ""), std::nullopt);
}

class HistorySearch : public ContainerTest {
protected:
    HistorySearch()
    {
        await(appContainer().setAccount("alice"));
        search.emplace(store(), "alice");
    }

    static MessageRepository& store() { return messageRepositoryProvider(); }

    static QList<ChatRef> inbox(const QStringList& ids)
    {
        QList<ChatRef> rows;
        for (const auto& id : ids)
            rows.append(std::make_shared<const ChatItem>(ChatItem{.id = id, .name = "Chat " + id}));
        return rows;
    }

    static QStringList ids(const HistoryStep& step) { return ids(step.hits); }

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
    QList<MessageModel> messages;
    for (int number = 0; number < 300; ++number)
        messages.append(
            stored(number, MsgType::text, number % 5 ? "noise" : "weekend " + QString::number(number)));
    messages.append(stored(1000, MsgType::text, "weekend elsewhere", "left"));
    messages.append(stored(1001, MsgType::call, "voice"));
    await(store().putAll(messages));

    const auto hits = await(search->search(" WEEKEND ", inbox({"chat"}), {})).hits;
    ASSERT_THAT(hits, SizeIs(ChatHistorySearch::hitLimit));
    EXPECT_EQ(hits.first().messageId, "295");
    EXPECT_EQ(hits.last().messageId, "50");
    EXPECT_EQ(hits.first().chat.name, "Chat chat");
    EXPECT_EQ(hits.first().text, "weekend 295");

    // A call is found by the name of its kind, which only this side knows.
    EXPECT_THAT(ids(await(search->search("voice", inbox({"chat"}), {}))), ElementsAre("1001"));
    EXPECT_THAT(ids(await(search->search("weekend", {}, {}))), ElementsAre());
    EXPECT_THAT(ids(await(search->search("  ", inbox({"chat"}), {}))), ElementsAre());
}

TEST_F(HistorySearch, WildcardsAndQuotesAreTakenAsTheyStand)
{
    await(store().putAll({stored(1, MsgType::text, "100% sure"), stored(2, MsgType::text, "a_b"),
                          stored(3, MsgType::text, "it's \"quoted\""), stored(4, MsgType::text, "plain")}));
    const auto chat = inbox({"chat"});
    EXPECT_THAT(ids(await(search->search("%", chat, {}))), ElementsAre("1"));
    EXPECT_THAT(ids(await(search->search("_", chat, {}))), ElementsAre("2"));
    EXPECT_THAT(ids(await(search->search("'s \"", chat, {}))), ElementsAre("3"));
    EXPECT_THAT(ids(await(search->search("%_'\"", chat, {}))), ElementsAre());
    EXPECT_THAT(ids(await(search->search(QString(10'000, 'p'), chat, {}))), ElementsAre());
}

TEST_F(HistorySearch, AShortQueryStopsAtItsBoundAndGoesOnWhenAsked)
{
    QList<MessageModel> messages;
    for (int number = 0; number < 200; ++number)
        messages.append(stored(number, MsgType::text, number < 3 ? "zz top" : number % 2 ? "ab" : "cd"));
    await(store().putAll(messages));
    // Ten messages a read, five reads a step.
    const MessageRepository small(databaseServiceProvider(), "alice", 10);
    ChatHistorySearch bounded(small, "alice");

    // A common one shows what the newest fifty messages hold, and offers the older ones.
    const auto common = await(bounded.search("ab", inbox({"chat"}), {}));
    EXPECT_THAT(common.hits, SizeIs(25));
    EXPECT_TRUE(common.further);

    auto step = await(bounded.search("zz", inbox({"chat"}), {}));
    int steps = 1;
    for (; step.hits.isEmpty() && step.further; ++steps)
        step = await(bounded.search("zz", inbox({"chat"}), {}, *step.further));
    EXPECT_EQ(steps, 4);
    EXPECT_THAT(ids(step), ElementsAre("2", "1", "0"));
    EXPECT_FALSE(step.further);

    // Going on for what is left of the hits: never more than asked for.
    const auto first = await(bounded.search("cd", inbox({"chat"}), {}, {}, 20));
    EXPECT_THAT(first.hits, SizeIs(20));
    EXPECT_FALSE(first.further);
}

TEST_F(HistorySearch, ACancelledSearchReadsNoFurtherPage)
{
    QList<MessageModel> messages;
    for (int number = 0; number < 400; ++number)
        messages.append(stored(number, MsgType::text, number == 0 ? "needle" : "hay"));
    await(store().putAll(messages));

    CancelToken cancel;
    auto running = search->search("needle", inbox({"chat"}), cancel);
    cancel.cancel();
    EXPECT_THAT(await(running).hits, ElementsAre());
    EXPECT_THAT(ids(await(search->search("needle", inbox({"chat"}), {}))), ElementsAre("0"));
}

} // namespace
} // namespace jorvex
