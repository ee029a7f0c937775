/*
 * Holds the profile's rules apart from its page: reading a server record, wording the online
 * status and preparing texts to show or copy. The functions keep no state; their results depend on
 * their arguments and, for worded texts, on the current language.
 */
#include "features/profile/ProfileRules.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"

namespace jorvex {
namespace {

/// A text or null; anything else is refused.
std::optional<QString> optionalText(const Json& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.optString();
}

} // namespace

// The order of the checks matters. Loading shows only while the online state is unknown, and a
// known "online" wins over any last-seen time. An unknown state with a valid time still goes on to
// the elapsed wording.
QString profileOnlineStatus(bool isLoading, std::optional<bool> isOnline, const QDateTime& lastSeen,
                            const QDateTime& now)
{
    if (isLoading && !isOnline)
        return localized("loading");
    if (!isOnline && !lastSeen.isValid())
        return "...";
    if (isOnline.value_or(false))
        return localized("online");
    if (!lastSeen.isValid())
        return localized("offline");

    // A last-seen time ahead of this clock counts as zero seconds and reads as just now.
    const auto seconds = std::max<qint64>(0, lastSeen.secsTo(now));
    const auto separator = currentLanguage() == AppLanguage::en ? QString(" ") : QString();
    const auto ago = [&](qint64 count, const char* key) {
        return QString::number(count) + separator + localized(key) + separator + localized("online");
    };
    if (seconds < 60)
        return localized("just_now") + separator + localized("online");
    // Division rounds down: 7,500 s falls in the hours branch and gives 2. At 604,799 s the days
    // branch gives 6, and one second later the text becomes the long-ago one.
    if (seconds < 3600)
        return ago(seconds / 60, "minutes_ago");
    if (seconds < 86400)
        return ago(seconds / 3600, "hours_ago");
    if (seconds < 7 * 86400)
        return ago(seconds / 86400, "days_ago");
    return localized("long_time_ago");
}

ProfileRecord ProfileRecord::fromJson(const Json& data)
{
    if (!data.isObject())
        throw JsonError("a profile is an object");
    ProfileRecord record;
    record.id = data["id"].idText().trimmed();
    record.userId = data["user_id"].idText();
    record.shortId = data["short_id"].idText();
    record.username = optionalText(data["username"]);
    record.nickname = optionalText(data["nickname"]);
    record.bio = optionalText(data["bio"]);
    record.nicknameColor = optionalText(data["nickname_color"]);
    record.premiumType = optionalText(data["premium_type"]);
    record.emojiAvatar = optionalText(data["emoji_avatar"]);
    // An empty avatar is treated like a missing one, so callers can fall back with value_or().
    if (const auto avatar = optionalText(data["avatar"]); avatar && !avatar->isEmpty())
        record.avatar = ApiConfig::getMediaUrl(*avatar);
    // Only a true boolean or the number 1 means online; a missing field or the text "true" does
    // not.
    record.isOnline =
        data["is_online"].value() == QJsonValue(true) || data["status"].value() == QJsonValue(1);
    // A missing or unreadable time leaves lastSeen invalid, which the status line checks for.
    if (const auto lastSeen = data["last_seen"].value(); lastSeen.isString())
        record.lastSeen = QDateTime::fromString(lastSeen.toString(), Qt::ISODateWithMs).toLocalTime();
    return record;
}

bool drawsSomething(const QString& name)
{
    // Works on whole code points: U+E0001 is a format character, but its two surrogate halves
    // would each count as drawing. An empty name draws nothing.
    return std::ranges::any_of(name.toUcs4(), [](char32_t point) {
        switch (QChar::category(point)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Format:
        case QChar::Other_Control:
            return false;
        default:
            return true;
        }
    });
}

QString contactShareText(const QString& name, const QString& cloudId, const QString& username,
                         const QString& bio)
{
    const QStringList lines{
        name,
        cloudId.isEmpty() ? QString() : localized("public_id_label") + " " + cloudId,
        username.isEmpty() ? QString() : localized("username") + " @" + username,
        bio,
    };
    // Trimming drops the blank lines that empty last entries leave: "Ann" with nothing else gives
    // just "Ann".
    return (lines.join('\n') + '\n').trimmed();
}

QString commonGroupMembers(qint64 count)
{
    if (currentLanguage() == AppLanguage::en)
        return count == 1 ? QString("1 member") : QString("%1 members").arg(count);
    return QString::number(count) + " " + localized("members_count");
}

} // namespace jorvex
