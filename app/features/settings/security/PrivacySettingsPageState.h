/*
 * Holds the state that the privacy and security page binds to, and the actions its rows call.
 * Values shown for settings are read straight from the shared settings service, so the page keeps
 * no copies that could go stale; only the blocked count and the two arguments are stored here. The
 * invokable methods start coroutines and return without waiting for them, and results reach the
 * view through the changed signal.
 */
#pragma once

#include "core/router/PageState.h"
#include "core/services/device_sessions/DeviceCount.h"
#include "core/services/session/AuthService.h"
#include "domain/people/BlockList.h"
#include "domain/people/PrivacySettingsService.h"

namespace jorvex {

/// Who sees and finds the user, how the account is kept safe, and its end. The arguments "privacyOnly" and
/// "accountSecurityOnly" show one of the two halves; without either the page shows both.
class PrivacySettingsPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "privacyOnly,accountSecurityOnly,embedded")
    QML_ELEMENT
    Q_PROPERTY(bool showsPrivacy READ showsPrivacy NOTIFY changed)
    Q_PROPERTY(bool showsSecurity READ showsSecurity NOTIFY changed)
    Q_PROPERTY(bool showsTitles READ showsTitles NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString lastSeenText READ lastSeenText NOTIFY changed)
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY changed)
    Q_PROPERTY(bool allowPhoneSearch READ allowPhoneSearch NOTIFY changed)
    Q_PROPERTY(bool allowShortIdSearch READ allowShortIdSearch NOTIFY changed)
    Q_PROPERTY(bool deviceLock READ deviceLock NOTIFY changed)
    Q_PROPERTY(QString sessionsText READ sessionsText NOTIFY changed)
    Q_PROPERTY(QString blockedText READ blockedText NOTIFY changed)

public:
    // Each half is hidden by the other half's flag. With privacyOnly set, showsPrivacy is true,
    // showsSecurity is false and showsTitles is false; with neither flag all three are true.
    bool showsPrivacy() const { return !securityOnly_; }
    bool showsSecurity() const { return !privacyOnly_; }
    bool showsTitles() const { return !privacyOnly_ && !securityOnly_; }
    QString title() const;
    QString lastSeenText() const { return privacyVisibilityLabel(privacy_.value().lastSeenVisibility); }
    QString phoneText() const { return privacyVisibilityLabel(privacy_.value().phoneVisibility); }
    bool allowPhoneSearch() const { return privacy_.value().allowPhoneSearch; }
    bool allowShortIdSearch() const { return privacy_.value().allowShortIdSearch; }
    bool deviceLock() const { return privacy_.value().deviceLockEnabled; }
    QString sessionsText() const;
    QString blockedText() const;

    // The row is told apart by a member pointer, so a new visibility setting needs only another
    // line like this and its label key.
    Q_INVOKABLE void chooseLastSeen() { choose(&PrivacySettings::lastSeenVisibility, "online_status"); }
    Q_INVOKABLE void choosePhone() { choose(&PrivacySettings::phoneVisibility, "phone_number"); }
    // The switches send their new state at once, without a prompt; a refusal by the server is
    // reported in apply().
    Q_INVOKABLE void setAllowPhoneSearch(bool on) { flip(&PrivacySettings::allowPhoneSearch, on); }
    Q_INVOKABLE void setAllowShortIdSearch(bool on) { flip(&PrivacySettings::allowShortIdSearch, on); }
    Q_INVOKABLE void setDeviceLock(bool on) { flip(&PrivacySettings::deviceLockEnabled, on); }
    // Goes straight to the code dialog, whereas deleteAccount() puts a warning in front of it.
    Q_INVOKABLE void changePassword() { runAccountChange(false); }
    Q_INVOKABLE void openDevices() { push(router().pageFor("/settings/devices")); }
    Q_INVOKABLE void endOtherSessions() { runEndOtherSessions(); }
    Q_INVOKABLE void openBlocked() { runOpenBlocked(); }
    Q_INVOKABLE void deleteAccount() { runDeleteAccount(); }

private:
    void start() override;
    // Runs at the start and again after the blocked list has been visited, so it must cope with an
    // earlier count being present.
    Task<> loadBlocked();
    /// `titleKey` names the row, which the picker's title names in its turn.
    Task<> choose(QString PrivacySettings::* field, QString titleKey);
    // Writes the given state rather than inverting the stored one, so a repeated call with the
    // same value changes nothing further.
    Task<> flip(bool PrivacySettings::* field, bool on);
    // Takes the full settings, not a single field; callers start from the current value so that
    // the other fields are kept.
    Task<> apply(PrivacySettings wanted);
    Task<> runEndOtherSessions();
    Task<> runOpenBlocked();
    Task<> runDeleteAccount();
    // True deletes the account, false changes its password; either way a confirmed dialog ends in
    // signing out.
    Task<> runAccountChange(bool deletion);

    AuthService& auth_ = authServiceProvider();
    PrivacySettingsService& privacy_ = privacySettingsProvider();
    // Held through a Lease, unlike the neighbouring services, which are plain references the page
    // does not own.
    Lease<DeviceCount> deviceCount_ = deviceCountProvider();
    BlockList& blocks_ = blockListProvider();
    // Both flags are set in start() and stay fixed afterwards.
    bool privacyOnly_ = false;
    bool securityOnly_ = false;
    // Empty until a load has succeeded, which keeps a real zero apart from a count not yet known.
    std::optional<qsizetype> blockedCount_;
    // Matters only while there is no count, so a later success need not clear it.
    bool blockedFailed_ = false;
};

} // namespace jorvex
