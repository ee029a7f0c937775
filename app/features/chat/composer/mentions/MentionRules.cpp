/*
 * Finds the mention query left of the cursor and turns a member list into the rows offered for it.
 * Neither step keeps state: detectMentionQuery yields the position and text of the query, and
 * mentionCandidates filters the members by that text and stops at a fixed number of rows.
 */
#include "features/chat/composer/mentions/MentionRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

constexpr int maxQueryLength = 30;
constexpr int maxCandidates = 8;

} // namespace

std::optional<MentionQuery> detectMentionQuery(const QString& text, int cursor)
{
    const auto before = QStringView(text).left(cursor);
    const auto start = before.lastIndexOf('@');
    const auto query = before.mid(start + 1);
    // In "hi @an" with the cursor at 6, start is 3 and the query is "an". A lone "@" gives an
    // empty query, which still counts as one. Without an "@" start is -1 and query holds
    // everything before the cursor, so start has to be tested too.
    if (start < 0 || query.size() > maxQueryLength || query.contains(' ') || query.contains('\n'))
        return std::nullopt;
    return MentionQuery{int(start), query.toString()};
}

QList<MentionCandidate> mentionCandidates(const QList<ChatMember>& members, const QString& query,
                                          const QString& ownId)
{
    QList<MentionCandidate> candidates;
    for (const auto& member : members) {
        const auto username = publicIdentityValue(member.username);
        const auto identity = firstNonBlank({publicIdentityValue(member.nickname), username});
        const bool matches = query.isEmpty() || identity.contains(query, Qt::CaseInsensitive) ||
                             username.contains(query, Qt::CaseInsensitive);
        if (member.userId == ownId || !matches)
            continue;
        candidates.append({member.userId, mentionName(identity), username,
                           member.role > ChatRole::member ? member.roleName() : QString(), member.avatar,
                           member.nicknameColor, member.premiumType});
        // Rows keep the order of the member list, so earlier matches win once the limit is
        // reached.
        if (candidates.size() == maxCandidates)
            break;
    }
    return candidates;
}

QString mentionName(const QString& name)
{
    return publicDisplayName(name, localized("user"));
}

} // namespace jorvex
