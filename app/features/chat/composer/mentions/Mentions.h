#pragma once

#include "core/state/ListModel.h"
#include "features/chat/composer/mentions/MentionRules.h"

namespace jorvex {

class ComposerText;
class ConversationContext;

/// The members offered after an "@", and those whom the text being written mentions.
class Mentions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")
    /// Empty while no query is being typed.
    Q_PROPERTY(jorvex::ListModelBase* candidates READ candidates CONSTANT)
    /// The row that the arrow keys have reached, or -1.
    Q_PROPERTY(int highlighted MEMBER highlighted_ NOTIFY highlightedChanged)

public:
    Mentions(ConversationContext& context, ComposerText& text);

    ListModelBase* candidates() { return &candidates_; }
    Q_INVOKABLE void moveHighlight(int step);
    /// Replaces the query by the candidate in that row.
    Q_INVOKABLE void insertMention(int row);
    /// Closes the picker until the query changes.
    Q_INVOKABLE void dismiss() { show({}); }

    /// Inserts a mention at the cursor.
    void mentionUser(const QString& userId, const QString& name);
    /// The ids of the picked members whose mention is still in the text, which are forgotten here.
    QStringList take();
    /// Mentions those members again, whose text was refused and is back in the composer.
    void giveBack(const QStringList& userIds);

signals:
    void highlightedChanged();

private:
    struct Picked {
        QString userId;
        QString tag;
    };

    void followCursor();
    void offerMembers();
    void show(const QList<MentionCandidate>& candidates);
    void put(int start, const QString& userId, const QString& name);

    ConversationContext& context_;
    ComposerText& text_;
    std::optional<MentionQuery> query_;
    ListModel<MentionCandidate> candidates_{&MentionCandidate::userId};
    int highlighted_ = -1;
    QList<Picked> picked_;
    QList<Picked> taken_;
};

} // namespace jorvex
