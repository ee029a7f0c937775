#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

/// The signed-in user as the account's cards show them, and which of their pages the server offers.
class OwnProfile : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uuid READ uuid NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    /// The login name behind an "@"; empty when it is not fit to show.
    Q_PROPERTY(QString handle READ handle NOTIFY changed)
    Q_PROPERTY(QString publicId READ publicId NOTIFY changed)
    Q_PROPERTY(QString idLine READ idLine NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString emojiStatus READ emojiStatus NOTIFY changed)
    Q_PROPERTY(bool showWallet READ showWallet NOTIFY changed)
    Q_PROPERTY(bool showMembership READ showMembership NOTIFY changed)
    Q_PROPERTY(bool showMoments READ showMoments NOTIFY changed)
    /// From the start of a new photo's upload until its flow ends.
    Q_PROPERTY(bool uploading READ isUploading NOTIFY changed)

public:
    QString uuid() const { return user_.uuid; }
    QString name() const;
    QString handle() const;
    QString publicId() const { return user_.jorvexId(); }
    QString idLine() const;
    QString bio() const { return user_.bio.trimmed(); }
    QString avatar() const { return user_.avatar; }
    QString nicknameColor() const { return user_.nicknameColor; }
    QString premiumType() const { return user_.premiumType; }
    QString emojiStatus() const;
    bool showWallet() const { return settings_.value().showWallet; }
    bool showMembership() const { return settings_.value().showMembership; }
    bool showMoments() const { return settings_.value().showMomentMine; }
    bool isUploading() const { return uploading_; }

    /// Puts the text on the clipboard and says so for a moment.
    Q_INVOKABLE static void copy(const QString& text, const QString& notice);
    /// The own QR code, fading in over everything.
    Q_INVOKABLE void showQr();
    Q_INVOKABLE void changeAvatar() { runChangeAvatar(); }
    Q_INVOKABLE void editNickname();
    Q_INVOKABLE void editSignature();
    Q_INVOKABLE void chooseEmojiStatus();

private:
    void start() override;
    Task<> runChangeAvatar();

    AuthService& auth_ = authServiceProvider();
    SystemSettingsNotifier& settings_ = systemSettingsProvider();
    User user_ = auth_.user().value_or(User());
    bool uploading_ = false;
    bool changingAvatar_ = false;
};

} // namespace jorvex
