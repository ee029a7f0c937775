#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// The page that the account pane shows for its argument "section". No section is the overview.
class AccountPanelState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "section")
    QML_ELEMENT
    Q_PROPERTY(jorvex::Page content MEMBER content_ NOTIFY contentChanged)

signals:
    void contentChanged();

private:
    void start() override;
    void choose();
    Page pageOf(const QString& section) const;

    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    Page content_;
};

} // namespace jorvex
