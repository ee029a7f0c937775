#pragma once

#include "core/services/api/Chat.h"

#include <QQmlEngine>

namespace jorvex {

/// What is typed between an "@" and the cursor.
struct MentionQuery {
    /// The position of the "@".
    int start = 0;
    QString text;

    bool operator==(const MentionQuery&) const = default;
};

/// One row of the mention picker.
struct MentionCandidate {
    Q_GADGET
    QML_VALUE_TYPE(mentionCandidate)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString roleName MEMBER roleName CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor CONSTANT)
    Q_PROPERTY(QString premiumType MEMBER premiumType CONSTANT)

public:
    QString userId;
    QString name;
    QString username;
    /// Empty for a plain member.
    QString roleName;
    QString avatar;
    QString nicknameColor;
    QString premiumType;

    bool operator==(const MentionCandidate&) const = default;
};

std::optional<MentionQuery> detectMentionQuery(const QString& text, int cursor);

/// The first few members that match, without the user.
QList<MentionCandidate> mentionCandidates(const QList<ChatMember>& members, const QString& query,
                                          const QString& ownId);

/// The name that may be shown, or "User".
QString mentionName(const QString& name);

} // namespace jorvex
