/*
 * Checks that favourites are kept in the preferences, per account, and come back complete. Each
 * step asks a newly built service, so what it reads has passed through the store and not through
 * an object left from the step before. One test adds, restarts and removes; the other starts from
 * lists stored under older keys.
 */
#include "core/utils/Preferences.h"
#include "domain/chat/favorites/FavoriteMessageService.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

class Favorites : public ContainerTest {
protected:
    // Builds a new service over the same preferences. The defaults are the account and user that
    // most steps share.
    static FavoriteMessageService of(const QString& account = "uuid", const QString& userId = "7")
    {
        return {preferencesProvider(), account, userId};
    }
    static auto holding(const QString& content) { return Field(&FavoriteMessageEntry::content, content); }
};

TEST_F(Favorites, SurviveARestartWholeAndStayWithTheirAccount)
{
    Clock::freeze();
    const MessageItem place{.id = "m1",
                            .chatId = "c",
                            .seq = 4,
                            .type = MessageItemType::location,
                            .createdAt = Clock::now().addDays(-1),
                            .latitude = 30.0,
                            .longitude = -1.5,
                            .address = "1 Harbour Road"};
    const MessageItem file{.id = "m2", .chatId = "c", .type = MessageItemType::file, .fileName = "a.pdf"};
    EXPECT_TRUE(of().toggleFavorite(place, "Bob"));
    EXPECT_TRUE(of().toggleFavorite(file, "Bob"));
    restartContainer();

    const auto entries = of().loadFavorites();
    ASSERT_THAT(entries, SizeIs(2));
    // The favourite added last comes first, though the clock is frozen and gives both the same
    // time.
    EXPECT_EQ(entries[0].previewText(), "[File] a.pdf");
    EXPECT_EQ(entries[1].previewText(), "1 Harbour Road");
    EXPECT_EQ(entries[1].createdAt, place.createdAt);
    EXPECT_EQ(entries[1].locationLongitude, -1.5);
    EXPECT_TRUE(entries[1].canOpenLocation());
    // Lookups trim spaces and accept the id behind a "msg:" prefix.
    EXPECT_TRUE(of().contains(" m1 ") && of().contains("msg:m2"));
    EXPECT_THAT(of("other", "8").loadFavorites(), IsEmpty());

    // Toggling a second time removes the entry, and the result tells whether the message is a
    // favourite now.
    EXPECT_FALSE(of().toggleFavorite(place, "Bob"));
    EXPECT_FALSE(of().contains("m1"));
}

TEST_F(Favorites, OlderKeysAreMergedAndARemovedOneDoesNotComeBackFromThem)
{
    // The leading 3 is not an entry and must be skipped without losing the one after it. The
    // sequence number is stored as a string and still has to be read as 12.
    const auto store = [](const QString& key, const QString& content) {
        preferencesProvider().setString(key, R"([3, {"message_id": "m", "message_seq": "12", "content": ")" +
                                                 content + R"("}])");
    };
    store("favorite_messages_v1", "oldest");
    store("favorite_messages_v1_7", "by id");
    // The account's own key holds broken JSON, which must not keep the two older lists from being
    // read.
    preferencesProvider().setString("favorite_messages_v1_uuid", "{broken");

    const auto entries = of().loadFavorites();
    // Both lists hold message "m", so one entry remains, and the content under the key without a
    // suffix wins.
    ASSERT_THAT(entries, ElementsAre(holding("oldest")));
    EXPECT_EQ(entries[0].messageSeq, 12);

    // The stored entry has no chat id while this message has one. They must still match, or the
    // toggle would add a second entry instead of removing the first.
    EXPECT_FALSE(of().toggleFavorite({.id = "m", .chatId = "known by now"}, "Bob"));
    EXPECT_THAT(of().loadFavorites(), IsEmpty());
}

} // namespace
} // namespace jorvex
