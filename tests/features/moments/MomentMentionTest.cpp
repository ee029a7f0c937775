#include "features/moments/MomentMentionPickerState.h"

namespace jorvex {
namespace {

ContactItem contact(const QString& id, const QString& nickname, const QString& username,
                    const QString& remark = {})
{
    ContactItem item;
    item.id = id;
    item.uuid = id;
    item.nickname = nickname;
    item.name = nickname;
    item.username = username;
    item.remark = remark;
    return item;
}

QStringList namesOf(const QList<MomentMention>& mentions)
{
    QStringList names;
    for (const auto& mention : mentions)
        names << mention.name;
    return names;
}

TEST(MomentMentions, AContactIsOfferedUnderItsPublicNameOrNotAtAll)
{
    const QList<ContactItem> book{contact("1", "Ann", "ann_lee", "  Sister  "), contact("2", "", "bob"),
                                  contact("3", "null", ""), contact("4", "  ", "  "),
                                  contact("5", "卡罗尔", "carol")};
    EXPECT_EQ(namesOf(momentMentions(book, "")), (QStringList{"Ann", "bob", "卡罗尔"}));
    EXPECT_EQ(momentMentions(book, "").first().remark, "Sister");
    EXPECT_EQ(namesOf(momentMentions(book, "@ann")), QStringList{"Ann"}) << "by the user name";
    EXPECT_EQ(namesOf(momentMentions(book, "  罗 ")), QStringList{"卡罗尔"});
    EXPECT_EQ(namesOf(momentMentions(book, "BOB")), QStringList{"bob"});
    EXPECT_TRUE(momentMentions(book, "zed").isEmpty());
}

TEST(MomentMentions, AMentionTakesTheSelectionOrTheEndAndATypedAtSign)
{
    const struct {
        QString text;
        int start;
        int end;
        QString result;
        int caret;
    } cases[] = {
        {"Hi @", 4, 4, "Hi @Ann ", 8},     // the typed "@" is taken in
        {"Hi there", 3, 8, "Hi @Ann ", 8}, // over the selection
        {"Hi", -1, -1, "Hi@Ann ", 7},      // no caret: at the end
        {"@", 1, 1, "@Ann ", 5},           {"a@b", 2, 2, "a@Ann b", 6}, {"Hi 😀", 5, 5, "Hi 😀@Ann ", 10},
    };
    for (const auto& [text, start, end, result, caret] : cases)
        EXPECT_EQ(insertMention(text, start, end, "Ann"), std::pair(result, caret)) << text.toStdString();
}

} // namespace
} // namespace jorvex
