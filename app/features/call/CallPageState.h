#pragma once

#include "core/router/PageState.h"
#include "domain/call/CallService.h"

namespace jorvex {

/// The call page of the current call. It owns no call data: it minimises the call, and closes itself once
/// the call service is back at idle. The own tile shows the signed-in user where the camera has no picture.
class CallPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ownName MEMBER ownName_ CONSTANT)
    Q_PROPERTY(QString ownAvatar MEMBER ownAvatar_ CONSTANT)
    Q_PROPERTY(QString ownId MEMBER ownId_ CONSTANT)

public:
    CallPageState();

    /// The call goes on in the mini-call overlay.
    Q_INVOKABLE void minimize();

private:
    void start() override { closeWithoutCall(); }
    Task<> closeWithoutCall();

    CallService& call_ = callServiceProvider();
    bool closing_ = false;
    QString ownName_;
    QString ownAvatar_;
    QString ownId_;
};

/// The ringing page of one incoming call: it rings as the notification settings say, answers or declines,
/// and goes by itself once its call no longer rings here.
class IncomingCallPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString peerName READ peerName CONSTANT)
    Q_PROPERTY(QString peerAvatar READ peerAvatar CONSTANT)
    Q_PROPERTY(QString peerId READ peerId CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool actionInProgress MEMBER actionInProgress_ NOTIFY changed)

public:
    IncomingCallPageState();
    ~IncomingCallPageState() override;

    QString peerName() const { return info_.peerName; }
    QString peerAvatar() const { return info_.peerAvatar; }
    QString peerId() const { return info_.peerId; }
    bool isVideo() const { return info_.isVideo(); }
    QString statusText() const;

    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();

private:
    void start() override;
    bool sameIncomingCall() const;
    bool canAlert() const { return !dismissing_ && !actionInProgress_ && sameIncomingCall(); }
    void follow();
    Task<> answer();
    void startAlerting();
    void stopAlerting();
    Task<> dismiss();

    CallService& call_ = callServiceProvider();
    CallInfo info_;
    std::unique_ptr<QObject> ringtone_;
    bool actionInProgress_ = false;
    bool dismissing_ = false;
};

} // namespace jorvex
