/*
 * Supplies the invitation sheet with people: start() takes the candidate maps, and each search has
 * list() rebuild them all. People who do not match stay in the picker's list and are only marked,
 * so the picker always knows every candidate.
 */
#include "features/meeting/MeetingInviteSheetState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/PublicIdentity.h"

namespace jorvex {

bool meetingInviteMatches(const QString& nickname, const QString& username, const QString& search)
{
    const auto wanted = search.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    // Both names are compared in the form that publicIdentityValue gives, not as stored. If it
    // leaves them unchanged, nickname "Ann" with username "lee88" is found by "AN" and by "e8".
    const auto name = publicIdentityValue(nickname.isEmpty() ? username : nickname).toLower();
    return name.contains(wanted) || publicIdentityValue(username).toLower().contains(wanted);
}

QString meetingInviteUsernameLine(const QString& username)
{
    const auto shown = publicIdentityValue(username);
    return shown.isEmpty() ? pickText("未设置用户名", "未設定使用者名稱", "No username")
                           : localized("username") + " @" + shown;
}

void MeetingInviteSheetState::start()
{
    candidates_ = argument<QVariantList>("candidates");
    connect(&picker_, &PeoplePicker::changed, this, &PageState::changed);
    list();
}

void MeetingInviteSheetState::search(const QString& text)
{
    search_ = text;
    list();
}

void MeetingInviteSheetState::list()
{
    QList<Person> people;
    // Counted anew, since the loop goes through all the candidates at each search.
    matchCount_ = 0;
    for (const auto& value : std::as_const(candidates_)) {
        const auto member = value.toMap();
        const auto nickname = member["nickname"].toString(), username = member["username"].toString();
        const auto fallback = publicIdentityValue(username);
        const bool matches = meetingInviteMatches(nickname, username, search_);
        matchCount_ += matches ? 1 : 0;
        people << Person{.id = member["id"].toString(),
                         .name = publicDisplayName(nickname.isEmpty() ? username : nickname,
                                                   fallback.isEmpty() ? localized("user") : fallback),
                         .avatar = member["avatar"].toString(),
                         .detail = meetingInviteUsernameLine(username),
                         .matches = matches};
    }
    // The picker is filled before changed() goes out, so that whoever reads matchCount on that
    // signal finds the people of the same search.
    picker_.setPeople(people);
    emit changed();
}

} // namespace jorvex
