#pragma once

#include "core/async/Clock.h"
#include "domain/call/CallService.h"

#include <QQmlEngine>

namespace jorvex {

/// Lets the views know the service's properties, which they reach through a call view.
struct CallServiceForeign {
    Q_GADGET
    QML_FOREIGN(jorvex::CallService)
    QML_ANONYMOUS
};

/// What every call screen shows of the current call beside the service's own state: the status and route
/// texts, and the running duration, which alone changes every second.
class CallView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::CallService* call READ call CONSTANT)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString connectionText READ connectionText NOTIFY changed)
    /// The duration replaces the status once connected, unless the link is down.
    Q_PROPERTY(bool showsDuration READ showsDuration NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationChanged)
    Q_PROPERTY(QString routeIcon READ routeIcon NOTIFY changed)
    Q_PROPERTY(QString routeLabel READ routeLabel NOTIFY changed)
    Q_PROPERTY(QString routeShortLabel READ routeShortLabel NOTIFY changed)
    Q_PROPERTY(bool externalRoute READ externalRoute NOTIFY changed)
    Q_PROPERTY(bool routeActive READ routeActive NOTIFY changed)
    Q_PROPERTY(QString routeHint READ routeHint NOTIFY changed)
    Q_PROPERTY(QString routeSemanticLabel READ routeSemanticLabel NOTIFY changed)
    Q_PROPERTY(QString routeAnnouncement READ routeAnnouncement NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    /// Why the microphone's or the camera's control does nothing, or empty while the device works.
    Q_PROPERTY(QString microphoneHint READ microphoneHint NOTIFY changed)
    Q_PROPERTY(QString cameraHint READ cameraHint NOTIFY changed)

public:
    explicit CallView(QObject* parent = nullptr);

    CallService* call() const { return &call_; }
    /// The call page again, in place of the mini-call overlay.
    Q_INVOKABLE void openCallPage();
    QString statusText() const;
    QString connectionText() const;
    bool showsDuration() const;
    QString durationText() const;
    QString durationLabel() const;
    QString routeIcon() const;
    QString routeLabel() const;
    QString routeShortLabel() const;
    bool externalRoute() const;
    bool routeActive() const;
    /// Why the audio output cannot be changed here, for a route that the system chose.
    QString routeHint() const;
    QString routeSemanticLabel() const;
    QString routeAnnouncement() const;
    QString errorText() const { return call_.callState().errorMessage.value_or(QString()).trimmed(); }
    QString microphoneHint() const;
    QString cameraHint() const;

signals:
    void changed();
    void durationChanged();

private:
    void tick();
    AudioRouteType route() const;

    CallService& call_;
    QPointer<CallService> alive_;
    Timer ticker_;
    qint64 seconds_ = -1;
};

/// Whether someone is signed in, for what floats over every page and shows the account's call.
class CallPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)

public:
    explicit CallPresence(QObject* parent = nullptr);
    bool signedIn() const { return signedIn_; }

signals:
    void changed();

private:
    void update(bool signedIn);

    bool signedIn_ = false;
};

} // namespace jorvex
