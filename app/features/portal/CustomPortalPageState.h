#pragma once

#include "core/router/PageState.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

/// The portal tab: the one web site that the server's settings offer, opened in the system browser.
class CustomPortalPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    enum Status { Loading, Failed, Available, Unavailable };
    Q_ENUM(Status)

    Status status() const;
    QString title() const;

    /// Asks the server for its settings again.
    Q_INVOKABLE void retry() { settings_.invalidate(); }
    Q_INVOKABLE void open();

private:
    void start() override;

    SystemSettingsNotifier& settings_ = systemSettingsProvider();
};

} // namespace jorvex
