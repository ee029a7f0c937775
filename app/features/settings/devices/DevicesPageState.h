#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/router/PageState.h"
#include "core/services/device_sessions/DesktopSessionsController.h"
#include "core/services/device_sessions/DeviceInfo.h"
#include "core/services/session/AuthService.h"
#include "core/state/ListModel.h"

namespace jorvex {

struct DeviceRow {
    Q_GADGET
    QML_VALUE_TYPE(deviceRow)
    Q_PROPERTY(QString deviceId MEMBER deviceId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString deviceId;
    QString title;
    QString subtitle;
    QString icon;

    bool operator==(const DeviceRow&) const = default;
};

/// How long ago a device was last active: just now below five minutes, then minutes, hours and days, and
/// from a week on its month and day.
QString deviceLastActiveText(const QDateTime& lastActive, const QDateTime& now,
                             AppLanguage language = currentLanguage());

/// The devices on which the account is signed in: this one, then the others, each of which the user may
/// sign out, as all of them at once; and this device's own sign-out. The list is the account's one list of
/// devices, which follows the server's events.
class DevicesPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(QString currentSubtitle READ currentSubtitle NOTIFY changed)
    Q_PROPERTY(int otherCount READ otherCount NOTIFY changed)
    Q_PROPERTY(QString otherCountText READ otherCountText NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool loggingOut MEMBER loggingOut_ NOTIFY changed)
    /// A refresh that the user asked for is under way.
    Q_PROPERTY(bool refreshing MEMBER refreshing_ NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* others READ others CONSTANT)

public:
    bool isLoading() const { return loading_; }
    QString currentTitle() const;
    QString currentSubtitle() const;
    int otherCount() const { return rows_.count(); }
    QString otherCountText() const { return deviceCountText(rows_.count()); }
    bool isBusy() const { return ending_; }
    ListModelBase* others() { return &rows_; }

    /// Where a phone pulls the list down.
    Q_INVOKABLE void refresh() { runRefresh(); }
    Q_INVOKABLE void end(const QString& deviceId) { endSessions(deviceId); }
    /// Where a phone swipes the row away: a menu at the pointer that ends the session the same way.
    Q_INVOKABLE void offerEnd(const QString& deviceId, const QPointF& position)
    {
        runOfferEnd(deviceId, position);
    }
    Q_INVOKABLE void endAll() { endSessions({}); }
    Q_INVOKABLE void scan() { push(router().pageFor("/scan")); }
    Q_INVOKABLE void logout() { runLogout(); }

private:
    void start() override;
    void apply();
    Task<> endSessions(QString deviceId);
    Task<> runLogout();
    Task<> runRefresh();
    Task<> runOfferEnd(QString deviceId, QPointF position);

    AuthService& auth_ = authServiceProvider();
    Lease<DesktopSessionsController> sessions_ = desktopSessionsProvider();
    QList<DeviceInfo> devices_;
    std::optional<DeviceInfo> current_;
    QString localName_;
    bool loading_ = true;
    bool ending_ = false;
    bool loggingOut_ = false;
    bool refreshing_ = false;
    ListModel<DeviceRow> rows_{&DeviceRow::deviceId, this};
};

} // namespace jorvex
