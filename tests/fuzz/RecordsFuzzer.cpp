#include "core/services/meeting/MeetingRecords.h"
#include "core/services/membership/Membership.h"
#include "core/services/moments/MomentService.h"
#include "core/services/session/User.h"
#include "core/state/Container.h"
#include "domain/emoji/EmojiCollections.h"
#include "domain/emoji/PackCatalog.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "domain/people/PrivacySettings.h"
#include "domain/wallet/WalletService.h"
#include "features/profile/ProfileRules.h"
#include "features/settings/membership/MembershipOffers.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {
namespace {

/// A full address that the server gave is never a file of this machine.
bool isRemote(const QString& address)
{
    return address.isEmpty() || address.startsWith("http://") || address.startsWith("https://");
}

void readMoments(const Json& json)
{
    const auto page = MomentPage::fromJson(json);
    for (const auto& moment : page.moments) {
        promise(std::ranges::all_of(moment.mediaUrls, isRemote) && isRemote(moment.avatar()) &&
                    isRemote(moment.thumbnail()),
                "a post's media are addresses");
        const auto toggled = moment.withLike(!moment.isLiked);
        promise(toggled.likeCount >= 0 || toggled.likeCount > moment.likeCount,
                "a like count stays above zero");
        promise(moment.likeCount < 0 || std::abs(toggled.likeCount - moment.likeCount) <= 1,
                "a like moves the count by one at most");
        moment.timeAgo();
        momentCovers(moment);
    }
    friendPosts(page, "me");
    friendPostsContinue(page, 1);
}

void readNotices(const Json& json)
{
    for (const auto& notice : momentList<MomentNotice>(json))
        notice.timeAgo();
    for (const auto& comment : momentList<MomentComment>(json)) {
        promise(isRemote(comment.avatar()), "a commenter's avatar is an address");
        comment.timeAgo();
    }
    momentList<MomentTopic>(json);
}

void readWallet(const Json& json)
{
    WalletInfo::fromJson(json);
    WalletSettings::fromJson(json).pauseTip();
    const auto ledger = LedgerPage::fromJson(json);
    for (const auto& entry : ledger.entries)
        entry.amount.yuan();
}

template <class Record>
void readCard(const Json& json)
{
    const auto record = Record::fromJson(json);
    const auto again = recordOfJson<Record>(record.toJson());
    promise(again.has_value(), "a card's content reads back");
    promise(again && again->toJson() == record.toJson(), "a card's content reads back as written");
}

void readCards(const Json& json)
{
    readCard<RedPacketInfo>(json["red_packet"]);
    redPacketStatusText(RedPacketInfo::fromJson(json["red_packet"]));
    readCard<TransferInfo>(json["transfer"]);
    transferStatusText(TransferInfo::fromJson(json["transfer"]), true);
    json["recharge"].list(&RechargeMethod::fromJson);
    for (const auto& method : json["withdraw"].list(&WithdrawMethod::fromJson))
        method.form();
}

void readAccount(const Json& json)
{
    if (json.has("user")) {
        // The signed-in user is kept as written, and read back at the next start.
        const auto user = User::fromJson(json["user"]);
        auto again = User::fromJson(Json(user.toJson()));
        // The avatar's address is put on the service's origin again, which may spell it another way.
        again.avatar = user.avatar;
        promise(again == user, "the signed-in user reads back as written");
    }
    const auto profile = ProfileRecord::fromJson(json["profile"]);
    promise(isRemote(profile.avatar.value_or(QString())), "a profile's avatar is an address");

    const PrivacySettings defaults;
    const auto privacy = PrivacySettings::fromJson(json["privacy"], defaults);
    for (const auto& value :
         {privacy.lastSeenVisibility, privacy.phoneVisibility, privacy.groupInvitePermission}) {
        privacyVisibilityLabel(value);
        promise(normalizePrivacyVisibility(privacyVisibilityServerValue(value)) == value,
                "a visibility goes to the server and comes back the same");
    }
    privacyServerMessage(json["message"].text());

    const auto bundle = MembershipBundle::fromJson(json["membership"]);
    for (qsizetype position = 0; position < bundle.plans.size(); ++position) {
        const auto& plan = bundle.plans.at(position);
        const auto colour = membershipColorIndex(plan, int(position));
        promise(colour >= 0 && colour < 4, "a plan takes one of the four colours");
        membershipPlanTitle(plan, bundle.plans);
        membershipBenefits(plan, bundle);
        yuanText(plan.price);
    }
    sharedLimitLines(bundle);
    isAcceptableAgreement(bundle.agreementUrl);
}

void readMeeting(const Json& json)
{
    MeetingActiveInfo::fromJson(json);
    const auto join = MeetingJoinResult::fromJson(json);
    promise(!join.expiresAt.isValid() || join.expiresAt.timeSpec() == Qt::UTC, "an expiry is in UTC");
    const auto detail = MeetingDetail::fromJson(json);
    parseRtcCredentialExpiry(json["expires_at"]);
    if (const auto joined = normalizeMeetingJoinData(join, detail)) {
        for (const auto& field : {joined->sdkAppId, joined->channelName, joined->rtcUserId, joined->userSig})
            promise(!field.isEmpty() && field == field.trimmed(),
                    "the engine gets every credential, trimmed");
        promise(joined->meetingType == "voice" || joined->meetingType == "video",
                "a meeting is voice or video");
    }
}

void readStickers(const Json& json)
{
    QSet<QString> ids;
    for (const auto& pack : catalogFromJson(json)) {
        promise(!pack.id.isEmpty() && !pack.stickerFiles.isEmpty(), "a pack has an id and stickers");
        promise(!ids.contains(pack.id), "a pack shows once");
        ids.insert(pack.id);
        pack.previewPath();
        pack.localizedName();
    }
    const auto collections = EmojiCollections::fromJson(json);
    for (const auto& emoji : collections.customEmojis)
        promise(emoji.picture().kind() != MediaReference::Kind::localFile || emoji.hasLocalPath(),
                "another device's file is never opened");
    const auto written = collections.toJson();
    promise(EmojiCollections::fromJson(written).toJson() == written, "collections read back as written");
}

} // namespace

/// The records that the second wave's pages read from the server: the input's one member names them.
void fuzz(const QByteArray& input)
{
    // The custom emoji folder is the signed-in account's; here nobody is signed in.
    static auto* const container [[maybe_unused]] = new Container;
    using Reader = void (*)(const Json&);
    static const QHash<QString, Reader> readers{
        {"moments", readMoments}, {"notices", readNotices}, {"wallet", readWallet},     {"cards", readCards},
        {"account", readAccount}, {"meeting", readMeeting}, {"stickers", readStickers},
    };
    const auto json = Json::tryParse(input);
    if (!json || !json->isObject() || json->value().toObject().size() != 1)
        return;
    const auto object = json->value().toObject();
    const auto reader = readers.value(object.begin().key());
    if (!reader)
        return;
    try {
        reader(Json(object.begin().value()));
    } catch (const JsonError&) {
    }
}

} // namespace jorvex
