/*
 * Checks the order and the change signals of the inbox, then the folders, unread totals and
 * utility pins that shape it. The model reads its chats from ChatRows and its typing texts from
 * TypingTracker, so the tests change those two and look at the model's rows. The model follows
 * single changes step by step, while inboxRows() lays out the whole list at once, and the two have
 * to agree. The preference tests write stored values first and then see what is made of them.
 */
#include "domain/chat/list/InboxModel.h"

#include "core/i18n/AppLanguage.h"
#include "support/Testing.h"

#include <QSignalSpy>

#include <random>

namespace jorvex {
namespace {

constexpr auto assistant = InboxUtilityRow::fileAssistant;
constexpr auto bulletin = InboxUtilityRow::bulletin;

QDateTime at(int minute)
{
    // Only the distance between minutes matters to the tests; the base just makes the times valid.
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + 60 * minute);
}

ChatItem chat(const QString& id, int minute, bool pinned = false)
{
    return {.id = id, .lastMessageTime = at(minute), .isPinned = pinned};
}

QString keysOf(const QList<InboxRow>& rows)
{
    QStringList keys;
    // A row without a chat is a utility row and goes by its kind, so one string shows the order of
    // both sorts.
    for (const auto& row : rows)
        keys.append(row.chat ? row.chat->id : row.kind());
    return keys.join(' ');
}

class InboxModelTest : public ContainerTest {
protected:
    QString shown() const { return keysOf(model.rows()); }
    void receive(const QString& chatId, int minute)
    {
        // Does to a row what an incoming message does: a new time, one more unread, and a move to
        // the top. The model still decides where the row is shown, for example below the pinned
        // ones.
        rows.moveToTop(chatId, [&](ChatItem& row) {
            row.lastMessageTime = at(minute);
            ++row.unreadCount;
        });
    }

    // The model is built from the two members above it, so they have to be declared first. They
    // also outlive it.
    ChatRows rows;
    TypingTracker typing;
    InboxModel model{rows, typing};
};

TEST_F(InboxModelTest, PinnedRowsLeadAndAnUnpinnedOneReturnsToItsTime)
{
    // "a" is given twice and the first one counts: with minute 9 it would stand above "b". A chat
    // without a time goes to the bottom.
    rows.assign({{.id = "never"}, chat("a", 1), chat("p", 2, true), chat("b", 3), chat("a", 9)});
    EXPECT_EQ(shown(), "p b a never");
    rows.setPinned("p", false);
    EXPECT_EQ(shown(), "b p a never");
    rows.setPinned("a", true);
    // The chat pinned last leads, even without a time. The message to "p" at minute 10 lifts it
    // above "b" but not above the pinned rows.
    rows.setPinned("never", true);
    receive("p", 10);
    EXPECT_EQ(shown(), "never a p b");
    rows.setPinned("never", false);
    EXPECT_EQ(shown(), "a p b never");
}

TEST_F(InboxModelTest, UtilityRowsStandAmongTheUnpinnedChatsByTime)
{
    rows.assign({chat("p", 1, true), chat("a", 5), chat("b", 3)});
    // Without a time the utility rows end up at the bottom. At equal times, minute 3, the
    // assistant stands before chat "b" and the bulletin after it. Among pinned utility rows the
    // last in the list comes first, and both stand above pinned chats. The leading chat "b" passes
    // "a" although it is older, but not the assistant at minute 9. A leading chat that is pinned
    // changes nothing.
    const struct {
        QDateTime assistantTime, bulletinTime;
        QList<InboxUtilityRow> pinned;
        QString leading;
        QString expected;
    } cases[] = {
        {{}, {}, {}, {}, "p a b fileAssistant bulletin"},
        {at(9), at(8), {}, {}, "p fileAssistant bulletin a b"},
        {at(3), at(3), {}, {}, "p a fileAssistant b bulletin"},
        {{}, {}, {assistant, bulletin}, {}, "bulletin fileAssistant p a b"},
        {at(9), {}, {}, "b", "p fileAssistant b a bulletin"},
        {{}, {}, {}, "p", "p a b fileAssistant bulletin"},
    };
    for (const auto& [assistantTime, bulletinTime, pinned, leading, expected] : cases) {
        model.setLayout({{}, true, assistantTime, true, bulletinTime, pinned, leading});
        EXPECT_EQ(shown(), expected);
    }
    // A pin alone does not show a utility row: the layout must include it as well.
    model.setLayout({.pinnedUtilityRows = {bulletin}});
    EXPECT_EQ(shown(), "p a b");
}

TEST_F(InboxModelTest, AMessageIsOneChangeAndOneMoveHoweverManyChatsThereAre)
{
    QList<ChatItem> chats;
    // Chat "0" is the oldest and starts at the bottom, so its message takes it past all the other
    // chats and past the assistant in the middle. Even that has to be one move, not a series of
    // swaps or a reset.
    for (int index = 0; index < 5000; ++index)
        chats.append(chat(QString::number(index), index));
    rows.assign(chats);
    model.setLayout({.includeFileAssistant = true, .fileAssistantLatestAt = at(2500)});
    const QSignalSpy changes(&model, &InboxModel::dataChanged);
    const QSignalSpy moves(&model, &InboxModel::rowsMoved);
    const QSignalSpy counts(&model, &InboxModel::countChanged);

    receive("0", 6000);
    EXPECT_EQ(model.at(0).key(), "0");
    EXPECT_THAT((std::array{changes.size(), moves.size(), counts.size()}), ElementsAre(1, 1, 0));
    EXPECT_EQ(rows.unreadTotal(), 1);

    // Neither does an answer that repeats what is shown touch any row.
    chats.first() = *rows.find("0");
    rows.assign(chats);
    // The 2 are the one change and the one move from before; the repeated list adds none.
    EXPECT_EQ(changes.size() + moves.size(), 2);
}

TEST_F(InboxModelTest, FollowingRowByRowAgreesWithLayingEverythingOut)
{
    // The layouts cover utility rows placed by time, a pinned one together with a leading chat,
    // and a folder where rows come and go with their unread count.
    const InboxLayout layouts[] = {
        {.includeFileAssistant = true,
         .fileAssistantLatestAt = at(20),
         .includeBulletin = true,
         .bulletinTime = at(2)},
        {.includeFileAssistant = true, .pinnedUtilityRows = {assistant}, .leadingChatId = "c"},
        {.folder = {.excludeChatIds = {"b"}, .showUnreadOnly = true}},
    };
    // A fixed seed repeats the same steps in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (const auto& layout : layouts) {
        rows.assign(
            {chat("p", 1, true), chat("q", 2, true), chat("a", 1), chat("b", 3), chat("c", 4), chat("d", 5)});
        model.setLayout(layout);
        // The minutes start after those of all the chats, so each message is the newest so far. In
        // the first layout the messages also pass the assistant, which stands at minute 20.
        for (int minute = 10; minute < 70; ++minute) {
            const auto id = rows.all().at(random() % rows.all().size())->id;
            // About one step in four marks a chat as read. Under the unread filter this removes
            // the row, and a later message must put it back in the right place.
            if (random() % 4 == 0)
                rows.update(id, [](ChatItem& row) { row.unreadCount = 0; });
            else
                receive(id, minute);
            ASSERT_EQ(shown(), keysOf(inboxRows(rows.all(), layout)));
        }
    }
}

// A chat that was just opened has no message yet, so it stands below the utility rows until its first one.
TEST_F(InboxModelTest, ChatsAddedWithOrWithoutATimeAgreeWithLayingEverythingOut)
{
    const InboxLayout layout{.includeFileAssistant = true, .includeBulletin = true, .bulletinTime = at(2)};
    rows.assign({chat("p", 1, true), chat("a", 5), chat("b", 3), chat("c", 1)});
    model.setLayout(layout);
    // Laid out afresh on each call, since the rows change between the comparisons.
    const auto laidOut = [&] { return keysOf(inboxRows(rows.all(), layout)); };
    rows.add({.id = "self"});
    EXPECT_EQ(shown(), laidOut());
    rows.add(chat("new", 9));
    EXPECT_EQ(shown(), laidOut());
    receive("c", 10);
    EXPECT_EQ(shown(), laidOut());
    receive("self", 11);
    EXPECT_EQ(shown(), laidOut());
    // The order is also written out, because the two ways could agree on a wrong one. By minute it
    // is self 11, c 10, new 9, a 5, b 3 and bulletin 2, with the assistant last for want of a
    // time.
    EXPECT_EQ(shown(), "p self c new a b bulletin fileAssistant");
}

TEST_F(InboxModelTest, ShowsTheLatestTypistUntilEverybodyFallsSilent)
{
    Clock::freeze();
    rows.assign({{.id = "g", .type = ChatType::group}, {.id = "p"}});
    typing.start("p", "1", "Bob");
    typing.start("g", "1", "Bob");
    Clock::advance(5s);
    // A blank name becomes "Someone" in a group. A private chat names nobody, as there is just one
    // other person.
    typing.start("g", "2", " ");
    EXPECT_EQ(model.find("p")->typingText, "Typing...");
    EXPECT_EQ(model.find("g")->typingText, "Someone is typing...");
    typing.stop("g", "2");
    EXPECT_EQ(model.find("g")->typingText, "Bob is typing...");
    // This renews Bob's typing in "p" at second 5. At second 8 his entry in "g", begun at 0, has
    // run out, while the one in "p" is 3 seconds old and still shown.
    typing.start("p", "1", "Bob");
    Clock::advance(3s);
    EXPECT_EQ(model.find("g")->typingText, "");
    EXPECT_EQ(model.find("p")->typingText, "Typing...");
}

using InboxPreferencesTest = ContainerTest;

TEST_F(InboxPreferencesTest, StoredFoldersFilterAndBuiltInOnesFollowTheLanguage)
{
    const ChatFolder work{.id = "w",
                          .name = "Work",
                          .includeTypes = {ChatType::group},
                          .includeChatIds = {"a", "b"},
                          .excludeChatIds = {"b"}};
    preferencesProvider().setJson("chat_folders",
                                  QJsonArray{ChatFolder{"contacts", "联系人"}.toJson(), work.toJson()});
    auto& folders = folderProvider();
    // The built-in folder was stored with a Chinese name but shows the title of the current
    // language. A folder of the user's keeps its name.
    ASSERT_THAT(folders.folders(), ElementsAre(Property(&ChatFolder::title, "Contacts"), work));

    ChatRows rows;
    rows.assign({{.id = "a", .unreadCount = 1, .isMuted = true},
                 {.id = "b", .unreadCount = 2},
                 {.id = "g", .unreadCount = 4, .type = ChatType::group}});
    // Only "a" counts here, although it is muted. "b" is both included and excluded, and the
    // exclusion wins; "g" adds nothing although its type is listed. The unmuted total leaves out
    // "a" and gives 2 + 4 = 6.
    EXPECT_EQ(FolderNotifier::getUnreadCount(work, rows.all()), 1);
    EXPECT_EQ(rows.unmutedUnreadTotal(), 6);
    folders.selectFolder(1);
    // There are two folders, so index 2 does not exist and the selection stays at 1.
    folders.selectFolder(2);
    EXPECT_EQ(folders.selectedIndex(), 1);
}

TEST(UnreadCounts, OnlyCountsAbove0AddUpAndNoSumWrapsRound)
{
    constexpr int most = std::numeric_limits<int>::max();
    const struct {
        QList<int> counts;
        // A negative count adds nothing and does not lower the sum: 3 and -5 give 3. A sum beyond
        // the largest int stays at that value.
        int total;
    } cases[] = {
        {{3, -5}, 3},
        {{-most, 0}, 0},
        {{most, 1}, most},
        {{most, most, -1}, most},
    };
    for (const auto& [counts, total] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector(counts.begin(), counts.end())));
        QList<ChatItem> chats;
        for (const int count : counts)
            chats.append({.id = QString::number(chats.size()), .unreadCount = count});
        ChatRows rows;
        rows.assign(chats);
        EXPECT_EQ(rows.unreadTotal(), total);
        EXPECT_EQ(rows.unmutedUnreadTotal(), total);
        EXPECT_EQ(FolderNotifier::getUnreadCount({}, rows.all()), total);
        // Taking the rows away again leaves nothing behind.
        for (const auto& chat : chats)
            rows.remove(chat.id);
        // Removing rows must not subtract from the capped total: for two counts of the largest int
        // that would end far below 0.
        EXPECT_EQ(rows.unreadTotal(), 0);
    }
    EXPECT_EQ(grownUnread(most, 1), most);
    // most - 1 and 1 reach the limit exactly, and the -3 is then ignored.
    EXPECT_EQ(addUnread(addUnread(most - 1, 1), -3), most);

    // A folder of unread chats takes only the chats that count something.
    const ChatFolder unreadOnly{.showUnreadOnly = true};
    EXPECT_TRUE(unreadOnly.matches({.id = "a", .unreadCount = 2}));
    EXPECT_FALSE(unreadOnly.matches({.id = "b", .unreadCount = 0}));
    EXPECT_FALSE(unreadOnly.matches({.id = "c", .unreadCount = -4}));
}

TEST_F(InboxPreferencesTest, DamagedFoldersGiveWayToTheBuiltInOnes)
{
    // In turn: broken JSON, an object in place of a list, a folder without a name, and a folder
    // with an unknown type. One bad entry is enough to discard the whole list.
    for (const auto* stored :
         {"{", "{}", R"([{"id":"x"}])", R"([{"id":"x","name":"X","includeTypes":["bot"]}])"}) {
        preferencesProvider().setString("chat_folders", stored);
        EXPECT_EQ(FolderNotifier(preferencesProvider()).folders().size(), 4) << stored;
        // The built-in folders are also written back, so the damaged text is replaced in the
        // preferences.
        EXPECT_EQ(preferencesProvider().json("chat_folders")[1]["includeTypes"][0].toString(), "private");
    }
}

TEST_F(InboxPreferencesTest, UtilityPinsKeepTheirOrderAndBelongToOneUser)
{
    // With no account set there is nobody to keep the pin for, so the call has no effect.
    utilityPinsProvider().toggle(bulletin);
    EXPECT_THAT(utilityPinsProvider().pinned(), IsEmpty());

    // Unknown names and repeats are dropped on reading, which leaves the bulletin alone. The
    // assistant, toggled later, goes behind it.
    preferencesProvider().setStrings("utilityPins.alice", {"bulletin", "unknown", "bulletin"});
    await(appContainer().setAccount("alice"));
    utilityPinsProvider().toggle(assistant);
    await(appContainer().setAccount("bob"));
    EXPECT_THAT(utilityPinsProvider().pinned(), IsEmpty());
    await(appContainer().setAccount("alice"));
    EXPECT_THAT(utilityPinsProvider().pinned(), ElementsAre(bulletin, assistant));
}

TEST_F(InboxPreferencesTest, AUtilityPinThatCannotBeSavedIsNotSet)
{
    QFile blocker(scratchPath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The parent of this path is a plain file and not a directory, so saving must fail.
    Preferences unwritable(blocker.fileName() + "/preferences.ini");
    UtilityPins pins(unwritable, "alice");
    EXPECT_THROW(pins.toggle(bulletin), std::runtime_error);
    EXPECT_THAT(pins.pinned(), IsEmpty());
    // A second object reads the preferences anew, which shows that the failed change is not left
    // there either.
    EXPECT_THAT(UtilityPins(unwritable, "alice").pinned(), IsEmpty());
}

} // namespace
} // namespace jorvex
