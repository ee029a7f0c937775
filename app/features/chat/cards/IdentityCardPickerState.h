#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "shared/people/picker/NameOrder.h"

namespace jorvex {

/// A person or a group whose card can be sent.
struct CardChoice {
    Q_GADGET
    QML_VALUE_TYPE(cardChoice)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)

public:
    QString id;
    QString name;
    QString avatar;

    bool operator==(const CardChoice&) const = default;
};

/// The user's contacts or, with the argument "groups", groups that match a search.
class IdentityCardPickerState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "groups")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* choices READ choices CONSTANT)

public:
    ListModelBase* choices() { return &choices_; }
    Q_INVOKABLE void search(const QString& text);

private:
    void start() override;
    void listGroups();
    void listContacts();

    QString query_;
    NameOrder nameOrder_;
    ListModel<CardChoice> choices_{&CardChoice::id, this};
};

} // namespace jorvex
