#pragma once

#include "core/router/PageState.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/people/picker/PeoplePicker.h"

namespace jorvex {

/// The contacts whose names hold the query. The sheet closes with the key of the one who is picked.
class NewChatSheetState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::PeoplePicker* picker READ picker CONSTANT)

public:
    PeoplePicker* picker() { return &picker_; }
    Q_INVOKABLE void search(const QString& query);

private:
    void start() override;
    void list();

    ContactListNotifier& contacts_ = contactListProvider();
    PeoplePicker picker_;
    QString query_;
};

} // namespace jorvex
