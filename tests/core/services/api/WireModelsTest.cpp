/*
 * Fixes how JSON from the server becomes message, chat, member and shared item records, and what
 * some of them write back. The tests feed in literal JSON or records built by hand, without a
 * server. Some fields fall back to a default when the type is wrong and others throw, so the cases
 * also record which field does what. Tests that depend on the current time freeze the clock first.
 */
#include "core/network/ApiConfig.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/services/api/Message.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

TEST(MessageRecord, TakesDefaultsAndTolerantFields)
{
    // The message has no created_at and takes the current time, which must not move before the
    // comparison.
    Clock::freeze();
    const auto message =
        Message::fromJson(Json::parse(R"({"id":42,"burn_after_read":1,"sender_avatar":"/uploads/a.png",
        "content":{"location":{"latitude":"30.5","longitude":"east","title":7}}})"));

    EXPECT_EQ(message.id, "42");
    EXPECT_EQ(message.type, WireType::text);
    EXPECT_EQ(message.status, Message::statusSent);
    // The number 1 is not a literal true, so the flag stays off.
    EXPECT_FALSE(message.burnAfterRead);
    EXPECT_EQ(message.senderAvatar, ApiConfig::origin() + "/uploads/a.png");
    // The latitude is read from its string, "east" becomes 0, and the number 7 becomes the title
    // "7".
    EXPECT_EQ(message.content, (MessageContent{.location = LocationInfo{30.5, 0, "7"}}));
    EXPECT_EQ(message.createdAt, Clock::now());
    EXPECT_FALSE(message.editedAt.isValid());
}

TEST(MessageRecord, FailsOnAValueOfTheWrongType)
{
    // Here a wrong type is an error: a numeric msg_id fails although a numeric id is accepted, and
    // one bad entry in mentions or reactions fails the whole message.
    for (const auto* json : {R"([])", R"({"msg_id":1})", R"({"content":"hi"})", R"({"content":{"text":1}})",
                             R"({"content":{"media":[]}})", R"({"mentions":["a",1]})", R"({"reactions":[1]})",
                             R"({"created_at":"soon"})", R"({"seq":"1"})"})
        EXPECT_THROW(Message::fromJson(Json::parse(json)), JsonError) << json;
}

TEST(MessageRecord, WritesABodyAsItWasRead)
{
    // Empty strings and zeros that were present must be written again, not dropped as defaults.
    // The size of 5000000000 does not fit into 32 bits.
    for (
        const auto* json : {
            R"({"text":""})",
            R"({"media":{"url":"u","size":0,"mime_type":""}})",
            R"({"media":{"url":"u","thumbnail":"t","width":4,"height":3,"duration":0,"size":5000000000,"mime_type":"video/mp4"}})",
            R"({"voice":{"url":"u","duration":1200,"size":9}})",
            R"({"file":{"url":"u","name":"a.pdf","size":9,"mime_type":"application/pdf"}})",
            R"({"location":{"latitude":1.5,"longitude":0.0,"address":"Here"}})",
            R"({"contact":{"user_id":"u","nickname":"N","username":"n","bio":"b","nickname_color":"#fff","emoji_avatar":"e","premium_type":"p"}})",
        })
        EXPECT_EQ(toJsonBytes(MessageContent::fromJson(Json::parse(json)).toJson()),
                  toJsonBytes(Json::parse(json).value()));
}

TEST(ServerTimes, AreReadInEveryIsoForm)
{
    const QDateTime noon({2024, 3, 5}, {12, 0}, Qt::UTC);
    // 20:00 at +08:00 and 06:30 at -0530 are both noon in UTC. Digits beyond milliseconds are cut
    // off, so .123456789 gives 123. A time without a zone is local. The year 1, hour 25, a bare
    // number and empty text give an invalid time.
    const struct {
        const char* text;
        QDateTime time;
    } cases[] = {
        {" 2024-03-05T12:00:00Z ", noon},
        {"2024-03-05T20:00:00.123456789+08:00", noon.addMSecs(123)},
        {"2024-03-05 06:30:00,5 -0530", noon.addMSecs(500)},
        {"20240305T12z", noon},
        {"2024-03-05T12:00", QDateTime({2024, 3, 5}, {12, 0})},
        {"2024-03-05", QDateTime({2024, 3, 5}, {0, 0})},
        {"0001-01-01T00:00:00Z", {}},
        {"2024-03-05T25:00", {}},
        {"1709640000000", {}},
        {"", {}},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(parseOptionalServerDateTime(QJsonValue(text)), time) << text;
}

TEST(ChatRecord, ShowsTheOnlineCountUnlessEitherSwitchHidesIt)
{
    // Setting the count takes a group, role 3 and an online_count_hidden key in the JSON. The
    // first case lacks that key, and its visible value of 0 is no literal false, so the count
    // still shows.
    const struct {
        const char* json;
        bool shows, canSet;
    } cases[] = {
        {R"({"type":2,"my_role":3,"online_count_visible":0})", true, false},
        {R"({"type":2,"my_role":3,"online_count_hidden":false,"online_count_visible":false})", false, true},
        {R"({"type":2,"my_role":2,"online_count_hidden":true})", false, false},
        {R"({"type":3,"my_role":3,"online_count_hidden":false})", true, false},
        {R"({"type":4,"my_role":3,"online_count_hidden":false})", true, false},
    };
    for (const auto& [json, shows, canSet] : cases) {
        const auto chat = Chat::fromJson(Json::parse(json));
        EXPECT_EQ(chat.showsOnlineCount(), shows) << json;
        EXPECT_EQ(chat.canSetOnlineCount(), canSet) << json;
    }
}

TEST(ChatRecord, RestrictsOnlyOrdinaryMembersOfAGroup)
{
    Chat chat{
        .type = ChatType::group, .myRole = ChatRole::member, .canSendMedia = false, .canSendLinks = false};
    EXPECT_EQ(chat.outgoingRestriction("see HTTPS://a"), "Members cannot send links in this group.");
    // The text has a link too, but the ban on media is reported first.
    EXPECT_EQ(chat.outgoingRestriction("www.a", true),
              "Members cannot send photos, videos or files in this group.");
    EXPECT_EQ(chat.outgoingRestriction("example.org, http:// or www.　"), std::nullopt);

    chat.myRole = ChatRole::admin;
    EXPECT_EQ(chat.outgoingRestriction("www.a", true), std::nullopt);
    chat.myRole = ChatRole::member;
    chat.type = ChatType::channel;
    EXPECT_EQ(chat.outgoingRestriction("www.a", true), std::nullopt);
}

TEST(ChatRecord, SendsOnlyWhatWasGiven)
{
    // Approval applies to groups: the channel drops it although it was set, while the group below
    // writes it even when false.
    EXPECT_EQ(toJsonBytes(NewChat{.type = ChatType::channel, .name = "News", .joinApproval = true}.toJson()),
              R"({"is_public":false,"name":"News","type":3})");
    EXPECT_EQ(toJsonBytes(NewChat{.type = ChatType::group, .memberIds = QStringList{"b"}}.toJson()),
              R"({"is_public":false,"join_approval":false,"member_ids":["b"],"type":2})");
    // An empty description was given and clears the text; fields that were not set are absent.
    EXPECT_EQ(toJsonBytes(ChatUpdate{.description = "", .onlineCountHidden = false}.toJson()),
              R"({"description":"","online_count_hidden":false})");
}

TEST(MemberRecord, RoundsTheRestOfAMuteDown)
{
    Clock::freeze();
    // Each label uses the largest unit that fits and drops the rest: 90 seconds are 1 minute, 3
    // hours 59 minutes are 3 hours, 25 hours are 1 day. An end in the past gives no label.
    const std::pair<Duration, QString> cases[] = {{-1s, ""},
                                                  {30s, "Muted for 0 minutes"},
                                                  {90s, "Muted for 1 minutes"},
                                                  {3h + 59min, "Muted for 3 hours"},
                                                  {25h, "Muted for 1 days"}};
    for (const auto& [left, label] : cases)
        EXPECT_EQ((ChatMember{.isMuted = true, .muteEndTime = Clock::now().addMSecs(left.count())}
                       .muteStatusText()),
                  label);
    // A mute without an end is permanent, unlike one whose end has passed.
    EXPECT_EQ(ChatMember{.isMuted = true}.muteStatusText(), "Muted permanently");
    EXPECT_EQ(ChatMember{}.muteStatusText(), "");
}

TEST(SharedItemRecord, ReadsNestedAndFlatContent)
{
    const auto item = [](int type, const char* content) {
        return ChatMediaItem::fromJson(
            QJsonObject{{"type", type}, {"content", Json::parse(content).value()}});
    };
    const auto full = [](const char* path) { return ApiConfig::origin() + path; };

    // A media value that is no object is passed over for the flat fields, where the empty url
    // gives way to the thumbnail.
    EXPECT_EQ(item(2, R"({"media":1,"url":"","thumbnail":"/t"})").mediaUrl, full("/t"));
    // Inside a nested object of type 3, an empty url stays empty; the thumbnail is not a video to
    // play.
    EXPECT_EQ(item(3, R"({"media":{"url":"","thumbnail":"/t"}})").mediaUrl, "");
    EXPECT_EQ(item(3, R"({"media":{"url":"/v"}})").thumbnailUrl, full("/v"));
    // Once a voice object is there, the flat duration is ignored, yet the next case shows that a
    // flat url still fills in for a missing one.
    EXPECT_EQ(item(4, R"({"voice":{},"duration":5})").duration, std::nullopt);
    EXPECT_EQ(item(4, R"({"voice":{},"url":"/a"})").voiceUrl, full("/a"));
    EXPECT_EQ(item(5, R"({"file":{"filename":"a"},"name":"b"})").fileName, "a");
    EXPECT_EQ(item(5, R"({"name":"b","size":7})").fileSize, 7);
}

} // namespace
} // namespace jorvex
