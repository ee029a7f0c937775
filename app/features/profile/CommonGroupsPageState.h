#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// Opens a common group's or channel's conversation.
class CommonGroupsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT

public:
    Q_INVOKABLE void open(const QString& id, const QString& name, bool isChannel, const QString& avatar);
};

} // namespace jorvex
