/*
 * Checks the rules that turn wire messages and stored records into rows, and that order, merge and
 * match those rows. The tests build rows with row() or parse JSON with fromWire(), pass them to a
 * rule and compare the outcome. Where order matters, sequence numbers and times disagree, which
 * shows that the number outranks the time.
 */
#include "domain/chat/messages/timeline/RowRules.h"

#include "domain/chat/messages/MessageBody.h"
#include "domain/chat/messages/sync/MessageEvents.h"
#include "domain/chat/messages/timeline/MessageWindow.h"
#include "support/Testing.h"

#include <QQmlComponent>

namespace jorvex {
namespace {

class RowRules : public ContainerTest {};

const QDateTime noon(QDate(2025, 3, 1), QTime(12, 0));

MessageItem row(const QString& id, qint64 seq, int second = 0)
{
    return {.key = id,
            .id = id,
            .seq = seq,
            .status = seq > 0 ? MessageStatus::sent : MessageStatus::sending,
            .createdAt = noon.addSecs(second)};
}

MessageItem fromWire(const QByteArray& json)
{
    return MessageItem::fromApiMessage(Message::fromJson(Json::parse(json)), "me");
}

QString idsOf(const QList<MessageItem>& rows)
{
    QStringList ids;
    for (const auto& each : rows)
        ids.append(each.id);
    return ids.join(' ');
}

TEST_F(RowRules, WireMessagesBecomeRowsThatSurviveTheStore)
{
    using enum MsgType;
    // The declared type is not the last word: a picture whose media type is GIF, whatever its case
    // or suffix, becomes a gif, and text holding JSON with total_amount becomes a red packet,
    // while amount alone or broken JSON stays text.
    const struct {
        QByteArray json;
        MsgType type;
        QString content;
    } cases[] = {
        {R"({"type":2,"content":{"text":"hi","media":{"url":"/uploads/a","mime_type":"IMAGE/GIF; x"}}})", gif,
         "hi"},
        {R"({"type":3,"content":{"media":{"url":"/uploads/a","width":4,"height":3,"duration":9}}})", video,
         ""},
        {R"({"type":4,"content":{"text":"x","voice":{"url":"/uploads/a","duration":7}}})", voice, ""},
        {R"({"type":5,"content":{"file":{"url":"/uploads/a","name":"a.pdf","size":2}}})", file, ""},
        {R"({"type":10,"content":{"contact":{"user_id":"u","nickname":"Ann"}}})", contact, "Ann"},
        {R"({"type":8,"status":5,"content":{"text":"{x"},"reactions":[{"emoji":"+","user_id":"u"}]})", text,
         "{x"},
        {R"({"type":1,"content":{"text":"{\"amount\":1}"}})", text, R"({"amount":1})"},
        {R"({"type":1,"content":{"text":"{\"total_amount\":5}"}})", redPacket, R"({"total_amount":5})"},
    };
    for (const auto& [json, type, content] : cases) {
        const auto item = fromWire(json);
        EXPECT_EQ(item.type, type) << json.data();
        EXPECT_EQ(item.content, content);
        EXPECT_TRUE(MessageItem::fromMessageModel(item.toMessageModel()) == item) << json.data();
    }
}

TEST_F(RowRules, ALocationIsStoredInItsContentAndBadJsonCostsOnlyItsField)
{
    const auto item = fromWire(R"({"type":6,"content":{"location":{"latitude":1.5,"longitude":2}}})");
    EXPECT_EQ(item.content, "Location");
    auto record = item.toMessageModel();
    EXPECT_EQ(MessageItem::fromMessageModel(record).longitude, 2);

    // Latitude given as text is still read, the missing longitude leaves the row without
    // coordinates, and reactions of the wrong shape are dropped, all without losing the row.
    record.content = R"({"latitude":"31.2","title":"Pier"})";
    record.reactions = "[1,2]";
    const auto damaged = MessageItem::fromMessageModel(record);
    EXPECT_EQ(damaged.latitude, 31.2);
    EXPECT_FALSE(damaged.hasCoordinates());
    EXPECT_TRUE(damaged.reactions.isEmpty());
}

TEST_F(RowRules, APeersAddressIsNeverALocalFile)
{
    EXPECT_THAT(fromWire(R"({"type":5,"content":{"file":{"url":"/etc/passwd"}}})").mediaUrl.toStdString(),
                StartsWith("https://"));
}

TEST_F(RowRules, NumberedRowsStandInSequenceAndTheOthersByTime)
{
    const QList rows{row("11", 11, 30), row("pending", 0, 20), row("12", 12, 10), row("a", 0, 40),
                     row("b", 0, 40)};
    // By time alone the order would be b a 11 pending 12. The numbered rows swap so that 12 stands
    // above 11, pending keeps its place between them, and the tie between a and b goes to the
    // greater id.
    EXPECT_EQ(idsOf(sortMessageItemsNewestFirst(rows)), "b a 12 pending 11");

    MessageWindow window;
    for (const auto& each :
         {row("1", 1, 1), row("4", 4, 4), row("pending", 0, 5), row("2", 2, 9), row("5", 5, 6)})
        window.put(each);
    EXPECT_EQ(idsOf(window.rows()), "5 pending 4 2 1");
    // Putting a row whose id is present replaces it, and its new number 3 moves it from its place
    // by time to between 4 and 2.
    window.put(row("pending", 3, 5));
    EXPECT_EQ(idsOf(window.rows()), "5 4 pending 2 1");
}

TEST_F(RowRules, TheNewestPageDropsOnlyWhatItSpeaksFor)
{
    const QList current{row("pending", 0, 200), row("101", 101, 101), row("arrived", 90, 90),
                        row("80", 80, 80), row("50", 50, 50)};
    ServerSnapshot page{{row("100", 100, 100), row("71", 71, 71)}, {"arrived"}, 71};
    // The page speaks for 71 to 100, so 80 goes as missing from it. 101 is newer, pending has no
    // number, "arrived" is named in the snapshot, and 50 lies below olderThanSeq; with that bound
    // at 0, 50 goes too.
    EXPECT_EQ(idsOf(mergeServerMessageSnapshot(current, page)), "pending 101 100 arrived 71 50");
    page.olderThanSeq = 0;
    EXPECT_EQ(idsOf(mergeServerMessageSnapshot(current, page)), "pending 101 100 arrived 71");
}

TEST_F(RowRules, TheServersCopyTakesNothingBack)
{
    auto shown = row("m", 4);
    shown.content = "readable";
    shown.status = MessageStatus::read;
    auto fresh = row("m", 4, 2);
    // A placeholder leaves the shown row wholly unchanged. A real copy of the same type still
    // leaves the shown time, and a change of type lets the server's time in.
    fresh.isPlaceholder = true;
    EXPECT_TRUE(reconciled(shown, fresh) == shown);

    fresh.isPlaceholder = false;
    EXPECT_EQ(reconciled(shown, fresh).createdAt, noon);
    fresh.type = MessageItemType::gif;
    EXPECT_EQ(reconciled(shown, fresh).createdAt, noon.addSecs(2));
    revocation("u")(shown);
    EXPECT_TRUE(reconciled(shown, fresh).isDeleted);
}

TEST_F(RowRules, AnEchoUnderAnotherIdMatchesOnlyARecentSendOfTheSameThing)
{
    auto sent = row("local", 0);
    auto echo = row("server", 9, 3);
    sent.content = echo.content = "ok";
    echo.isOutgoing = true;
    EXPECT_TRUE(isEchoOf(echo, sent, noon.addSecs(3)));
    // The last argument is the present time: 3 seconds after the send the two match, 20 seconds
    // after they no longer do.
    EXPECT_FALSE(isEchoOf(echo, sent, noon.addSecs(20)));

    sent.type = echo.type = MessageItemType::file;
    sent.mediaUrl = "/home/a.pdf";
    echo.mediaUrl = "https://example.com/b.pdf";
    EXPECT_FALSE(isEchoOf(echo, sent, noon.addSecs(3)));
}

TEST_F(RowRules, RecognisesWalletStatusLines)
{
    EXPECT_TRUE(reportsWalletStatusChange(R"({"type":"transfer_accepted"})"));
    EXPECT_TRUE(reportsWalletStatusChange("The transfer expired"));
    // The JSON type decides, so the word "expired" in another field counts for nothing.
    EXPECT_FALSE(reportsWalletStatusChange(R"({"type":"joined","text":"Ann joined","note":"expired"})"));
}

TEST_F(RowRules, ADelegateCanReadARow)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml; import Jorvex.Messages
        QtObject {
            required property messageItem row
            objectName: [row.type, row.status, row.seq + 1, row.replyTo.content, row.reactions[0].emoji].join()
        })",
                      {});
    const auto item = fromWire(R"({"type":12,"seq":4,"status":2,"reply_to":{"msg_id":"q","content":"Why?"},
                                   "reactions":[{"emoji":"+"}]})");
    const std::unique_ptr<QObject> delegate(
        component.createWithInitialProperties({{"row", QVariant::fromValue(item)}}));
    ASSERT_TRUE(delegate) << qPrintable(component.errorString());
    // 5 and not "41": the sequence reaches QML as a number, not as text.
    EXPECT_EQ(delegate->objectName(), "redPacket,delivered,5,Why?,+");
}

} // namespace
} // namespace jorvex
