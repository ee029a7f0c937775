#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

#include <QQuickItem>

namespace jorvex {

/// The card with the QR code that adds the user as a friend or, given the argument "shareApp", that
/// downloads the app; the card is saved as a picture or copied as one.
class MyQrCodePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "shareApp")
    QML_ELEMENT
    Q_PROPERTY(bool shareApp READ isShareApp NOTIFY changed)
    Q_PROPERTY(QString uuid READ uuid NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString publicId READ publicId NOTIFY changed)
    Q_PROPERTY(QString publicIdLine READ publicIdLine NOTIFY changed)
    Q_PROPERTY(QString payload READ payload NOTIFY changed)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY changed)

public:
    bool isShareApp() const { return shareApp_; }
    QString uuid() const { return user_.uuid; }
    QString name() const;
    QString avatar() const { return shareApp_ ? QString() : user_.avatar; }
    QString publicId() const { return shareApp_ ? QString() : user_.jorvexId(); }
    QString publicIdLine() const;
    QString payload() const;
    bool isExporting() const { return exporting_; }

    Q_INVOKABLE void save(QQuickItem* card) { runExport(card, false); }
    Q_INVOKABLE void copy(QQuickItem* card) { runExport(card, true); }
    Q_INVOKABLE void shareLink();

private:
    void start() override;
    Task<> runExport(QQuickItem* card, bool copying);

    AuthService& auth_ = authServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    User user_ = auth_.user().value_or(User());
    bool shareApp_ = false;
    bool exporting_ = false;
};

} // namespace jorvex
