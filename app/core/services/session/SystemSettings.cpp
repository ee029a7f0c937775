#include "core/services/session/SystemSettings.h"

#include "core/constants/EmojiAnimations.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/ApiConfig.h"
#include "core/utils/Text.h"

namespace jorvex {

namespace {

template <class T>
struct Field {
    const char* key;
    T SystemSettings::* member;
};

constexpr Field<QString> texts[] = {
    {"app_version_ios", &SystemSettings::appVersionIos},
    {"app_version_android", &SystemSettings::appVersionAndroid},
    {"app_version_windows", &SystemSettings::appVersionWindows},
    {"app_version_testflight", &SystemSettings::appVersionTestflight},
    {"system_name", &SystemSettings::systemName},
    {"system_version", &SystemSettings::systemVersion},
    {"register_base_url", &SystemSettings::registerBaseUrl},
    {"app_update_url", &SystemSettings::appUpdateUrl},
    {"app_update_message", &SystemSettings::appUpdateMessage},
    {"splash_image_url", &SystemSettings::splashImageUrl},
    {"wallet_recharge_tip", &SystemSettings::walletRechargeTip},
    {"wallet_withdraw_tip", &SystemSettings::walletWithdrawTip},
    {"custom_portal_title", &SystemSettings::customPortalTitle},
    {"custom_portal_url", &SystemSettings::customPortalUrl},
    {"custom_portal_icon_url", &SystemSettings::customPortalIconUrl},
    {"default_avatar_palette", &SystemSettings::defaultAvatarPalette},
};

constexpr Field<bool> switches[] = {
    {"app_force_update", &SystemSettings::appForceUpdate},
    {"splash_enabled", &SystemSettings::splashEnabled},
    {"allow_register", &SystemSettings::allowRegister},
    {"require_invite_code", &SystemSettings::requireInviteCode},
    {"require_phone_bind", &SystemSettings::requirePhoneBind},
    {"sms_bind_ready", &SystemSettings::smsBindReady},
    {"enable_moment_post", &SystemSettings::enableMomentPost},
    {"show_moment_tab", &SystemSettings::showMomentTab},
    {"show_moment_mine", &SystemSettings::showMomentMine},
    {"show_moment_profile", &SystemSettings::showMomentProfile},
    {"show_membership", &SystemSettings::showMembership},
    {"show_wallet", &SystemSettings::showWallet},
    {"show_discover", &SystemSettings::showDiscover},
    {"moment_post_review_enabled", &SystemSettings::momentPostReviewEnabled},
    {"new_user_follow_official", &SystemSettings::newUserFollowOfficial},
    {"new_user_join_group", &SystemSettings::newUserJoinGroup},
    {"new_user_join_channel", &SystemSettings::newUserJoinChannel},
    {"group_invite_require_friend", &SystemSettings::groupInviteRequireFriend},
    {"custom_portal_enabled", &SystemSettings::customPortalEnabled},
    {"burn_after_read_enabled", &SystemSettings::burnAfterReadEnabled},
    {"group_online_count_enabled", &SystemSettings::groupOnlineCountEnabled},
};

constexpr Field<qint64> limits[] = {
    {"group_max_members", &SystemSettings::groupMaxMembers},
    {"channel_max_members", &SystemSettings::channelMaxMembers},
    {"max_image_size", &SystemSettings::maxImageSize},
    {"max_video_size", &SystemSettings::maxVideoSize},
    {"max_file_size", &SystemSettings::maxFileSize},
    {"desktop_max_file_size", &SystemSettings::desktopMaxFileSize},
    {"max_voice_size", &SystemSettings::maxVoiceSize},
    {"revoke_message_minutes", &SystemSettings::revokeMessageMinutes},
};

constexpr Field<QStringList> idLists[] = {
    {"official_users", &SystemSettings::officialUsers},
    {"official_groups", &SystemSettings::officialGroups},
    {"official_channels", &SystemSettings::officialChannels},
};

constexpr std::array cryptoModeTexts{"plain", "compatible", "strict"};

} // namespace

MessageCryptoMode messageCryptoModeFromRaw(const Json& value)
{
    const auto text = value.text().trimmed().toLower();
    for (const auto mode : {MessageCryptoMode::compatible, MessageCryptoMode::strict}) {
        if (text == wireText(mode))
            return mode;
    }
    return MessageCryptoMode::plain;
}

QString wireText(MessageCryptoMode mode)
{
    return cryptoModeTexts.at(size_t(mode));
}

QString defaultAppDisplayName()
{
    return "Jorvex";
}

SystemSettings SystemSettings::fromJson(const Json& json)
{
    json.object();
    SystemSettings settings;
    for (const auto& [key, member] : texts)
        settings.*member = json[key].text();
    for (const auto& [key, member] : switches)
        settings.*member = json[key].tryBoolean().value_or(settings.*member);
    for (const auto& [key, member] : limits)
        settings.*member = json[key].integer(settings.*member);
    for (const auto& [key, member] : idLists)
        settings.*member = json[key].list([](const Json& id) { return id.text(); });

    settings.walletRechargeTip = settings.walletRechargeTip.trimmed();
    settings.walletWithdrawTip = settings.walletWithdrawTip.trimmed();
    settings.messageCryptoMode = messageCryptoModeFromRaw(json["message_crypto_mode"]);
    if (const auto duration = Json(json["splash_duration_ms"].text()).looseInteger())
        settings.splashDurationMs = *duration;
    if (const auto mode = json["registration_mode"].text(); mode == "phone" || mode == "both")
        settings.registrationMode = mode;
    if (const auto emoji = json["default_emoji_status"].text(); EmojiAnimations::findByEmoji(emoji))
        settings.defaultEmojiStatus = emoji;
    return settings;
}

QJsonObject SystemSettings::toJson() const
{
    QJsonObject json{
        {"message_crypto_mode", wireText(messageCryptoMode)},
        {"splash_duration_ms", splashDurationMs},
        {"registration_mode", registrationMode},
        {"default_emoji_status", defaultEmojiStatus},
    };
    const auto write = [&](const auto& fields) {
        for (const auto& [key, member] : fields)
            json.insert(key, QJsonValue::fromVariant(this->*member));
    };
    write(texts);
    write(switches);
    write(limits);
    write(idLists);
    return json;
}

QString SystemSettings::displayName() const
{
    static const QStringList namesOfTheProduct{"", "jorva", "jvx", "jvxim"};
    const auto word = systemName.toLower().simplified().remove(' ');
    return namesOfTheProduct.contains(word) ? defaultAppDisplayName() : systemName.trimmed();
}

QString SystemSettings::portalTitle() const
{
    return firstNonBlank({customPortalTitle, pickText("网站", "網站", "Website")});
}

QString SystemSettings::portalIconUrl() const
{
    return ApiConfig::getMediaUrl(customPortalIconUrl);
}

QString SystemSettings::buildInviteLink(const QString& code) const
{
    auto base = registerBaseUrl.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    return base.isEmpty() ? base : base + "/invite/" + QUrl::toPercentEncoding(code, "!*'()");
}

} // namespace jorvex
