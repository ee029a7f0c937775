#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// Which of the account's entries the home shell's panel shows: a section of the account pane ("wallet",
/// "membership", "qr", "share", "settings"), "edit" for the profile editor, or "overview" for no panel.
class AccountSelection : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// Empty for any other panel.
    Q_PROPERTY(QString current READ current NOTIFY changed)

public:
    QString current() const;
    Q_INVOKABLE void select(const QString& name);

private:
    void start() override { connect(&selection_, &DesktopSelection::changed, this, &PageState::changed); }

    DesktopSelection& selection_ = desktopSelectionProvider();
};

} // namespace jorvex
