#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "features/settings/account/ProfileUsernameCheck.h"

namespace jorvex {

/// The own profile's rows. Only the login name is edited in place and saved by "Done"; every other row opens
/// a flow that saves on its own. Given the argument "embedded", the page lies in the account pane, and
/// closing it closes the pane.
class EditProfilePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "embedded")
    QML_ELEMENT
    Q_PROPERTY(QString uuid READ uuid NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString nickname READ nickname NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString publicId READ publicId NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(QString initialUsername READ initialUsername NOTIFY changed)
    Q_PROPERTY(jorvex::ProfileUsernameCheck* usernameCheck READ usernameCheck CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    QString uuid() const { return user_.uuid; }
    QString name() const;
    QString nickname() const;
    QString avatar() const { return user_.avatar; }
    QString premiumType() const { return user_.premiumType; }
    QString publicId() const { return user_.jorvexId(); }
    /// The number with its middle hidden, or "Link" without one.
    QString phone() const;
    QString bio() const { return user_.bio; }
    QString initialUsername() const { return check_.initialName(); }
    ProfileUsernameCheck* usernameCheck() { return &check_; }
    bool isSaving() const { return saving_; }

    Q_INVOKABLE void usernameEdited(const QString& text) { check_.edited(text); }
    Q_INVOKABLE void save(const QString& username) { runSave(username); }
    Q_INVOKABLE void changeAvatar() { runChangeAvatar(); }
    Q_INVOKABLE void editNickname();
    Q_INVOKABLE void editSignature();
    Q_INVOKABLE void changePhone() { runChangePhone(); }
    Q_INVOKABLE void showQr();
    Q_INVOKABLE void copyUsername(const QString& text);
    Q_INVOKABLE void copyInviteLink();

private:
    void start() override;
    Task<> runSave(QString username);
    Task<> runChangeAvatar();
    Task<> runChangePhone();
    void closeProfile();

    AuthService& auth_ = authServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    User user_ = auth_.user().value_or(User());
    /// The account for which the page opened; nothing is saved for another.
    QString owner_ = user_.uuid;
    ProfileUsernameCheck check_{apiClientProvider()};
    bool embedded_ = false;
    bool saving_ = false;
};

} // namespace jorvex
