#pragma once

#include "core/utils/Json.h"

namespace jorvex {

enum class MessageCryptoMode { plain, compatible, strict };

/// Anything but "compatible" and "strict", in any case, is plain.
MessageCryptoMode messageCryptoModeFromRaw(const Json& value);
QString wireText(MessageCryptoMode mode);

QString defaultAppDisplayName();

/// The document with which the back end steers the client. Each member is named after its key, and starts
/// with the value that holds when the server says nothing.
struct SystemSettings {
    QString appVersionIos;
    QString appVersionAndroid;
    QString appVersionWindows;
    QString appVersionTestflight;
    QString systemName;
    QString systemVersion;
    QString registerBaseUrl;
    bool appForceUpdate = false;
    QString appUpdateUrl;
    QString appUpdateMessage;
    bool splashEnabled = false;
    QString splashImageUrl;
    qint64 splashDurationMs = 3000;

    bool allowRegister = true;
    /// "account", "phone" or "both".
    QString registrationMode = QStringLiteral("account");
    bool requireInviteCode = false;
    bool requirePhoneBind = false;
    bool smsBindReady = false;

    bool enableMomentPost = true;
    bool showMomentTab = true;
    bool showMomentMine = true;
    bool showMomentProfile = true;
    bool showMembership = true;
    bool showWallet = true;
    bool showDiscover = true;
    QString walletRechargeTip;
    QString walletWithdrawTip;
    bool momentPostReviewEnabled = false;
    bool newUserFollowOfficial = false;
    bool newUserJoinGroup = false;
    bool newUserJoinChannel = false;
    bool groupInviteRequireFriend = false;
    bool customPortalEnabled = false;
    QString customPortalTitle;
    QString customPortalUrl;
    QString customPortalIconUrl;
    bool burnAfterReadEnabled = true;
    bool groupOnlineCountEnabled = true;
    MessageCryptoMode messageCryptoMode = MessageCryptoMode::plain;
    QStringList officialUsers;
    QStringList officialGroups;
    QStringList officialChannels;
    QString defaultAvatarPalette;
    QString defaultEmojiStatus = QStringLiteral("😊");

    qint64 groupMaxMembers = 200000;
    qint64 channelMaxMembers = 0;
    // Sizes are in MiB.
    qint64 maxImageSize = 10;
    qint64 maxVideoSize = 100;
    qint64 maxFileSize = 100;
    qint64 desktopMaxFileSize = 100;
    qint64 maxVoiceSize = 20;
    qint64 revokeMessageMinutes = 2;

    /// Throws JsonError when a limit is no integer or a list of ids no list.
    static SystemSettings fromJson(const Json& json);
    QJsonObject toJson() const;

    QString displayName() const;
    QString portalTitle() const;
    QString portalUrl() const { return customPortalUrl.trimmed(); }
    /// A full address, or empty.
    QString portalIconUrl() const;
    bool hasCustomPortal() const { return customPortalEnabled && !portalUrl().isEmpty(); }
    /// Empty when the server names no base address.
    QString buildInviteLink(const QString& code) const;
    /// The official groups and channels.
    QStringList officialChats() const { return officialGroups + officialChannels; }

    bool operator==(const SystemSettings&) const = default;
};

} // namespace jorvex
