#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "features/auth/qr/QrTicket.h"

namespace jorvex {

/// The sign-in page's QR mode. It holds a ticket while it is shown and the terms are agreed to, and asks
/// after it until a phone has confirmed it or it has expired.
class QrLoginState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown MEMBER shown_ NOTIFY wantedChanged)
    Q_PROPERTY(bool agreed MEMBER agreed_ NOTIFY wantedChanged)
    Q_PROPERTY(bool autoSignIn MEMBER autoSignIn_ NOTIFY changed)
    Q_PROPERTY(QString qrText READ qrText NOTIFY changed)
    Q_PROPERTY(bool creating READ isCreating NOTIFY changed)
    Q_PROPERTY(bool confirming READ isConfirming NOTIFY changed)
    /// Why the code cannot be used; empty when it can.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    QString qrText() const { return ticket_ ? ticket_->text() : QString(); }
    bool isCreating() const { return status_ == Status::loading; }
    bool isConfirming() const { return status_ == Status::confirmed; }
    QString problem() const;

    Q_INVOKABLE void refresh();

signals:
    void wantedChanged();

private:
    enum class Status { idle, loading, pending, expired, confirmed, error };

    void start() override { connect(this, &QrLoginState::wantedChanged, this, &QrLoginState::refresh); }
    Task<> createTicket(Generation::Ticket attempt);
    Task<> poll(Generation::Ticket attempt);
    Task<> signIn(Generation::Ticket attempt, QString token);
    void setStatus(Status status, const QString& error = {});

    AuthService& auth_ = authServiceProvider();
    bool shown_ = false;
    bool agreed_ = false;
    bool autoSignIn_ = false;
    Status status_ = Status::idle;
    QString error_;
    Generation attempts_;
    std::shared_ptr<const QrTicket> ticket_;
};

} // namespace jorvex
