#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// A contact that can be mentioned, under the public name that a mention inserts.
struct MomentMention {
    Q_GADGET
    QML_VALUE_TYPE(momentMention)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString avatar MEMBER avatar)

public:
    QString key;
    QString name;
    QString remark;
    QString avatar;

    bool operator==(const MomentMention&) const = default;
};

/// The contacts on offer in the book's order: each under its public nickname, else its user name; one with
/// neither is left out. A query keeps those that match it or whose name holds it.
QList<MomentMention> momentMentions(const QList<ContactItem>& contacts, const QString& query);

/// Where a mention goes: over the selection, or at the end when there is none, taking in an "@" typed just
/// before it. Yields the new text and the caret after the mention.
std::pair<QString, int> insertMention(const QString& text, int start, int end, const QString& name);

/// The sheet that picks a contact to mention. A mention is text only: nobody is told of it.
class MomentMentionPickerState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* candidates READ candidates CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)

public:
    explicit MomentMentionPickerState(QObject* parent = nullptr);

    ListModelBase* candidates() { return &candidates_; }

    Q_INVOKABLE void search(const QString& query);
    Q_INVOKABLE void choose(const QString& name) { close(name); }

protected:
    void start() override;

private:
    Task<> load();
    void refresh();

    QString query_;
    bool loading_ = true;
    ListModel<MomentMention> candidates_{&MomentMention::key, this};
};

} // namespace jorvex
