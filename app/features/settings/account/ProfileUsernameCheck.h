#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/network/ApiClient.h"

#include <QQmlEngine>

namespace jorvex {

/// Whether the server would let the signed-in user take a new login name, asked once the typing has paused
/// for half a second. Only the answer for the newest request and the text that the field holds is applied.
class ProfileUsernameCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The check belongs to the profile page")
    Q_PROPERTY(State state READ state NOTIFY changed)

public:
    /// Unchanged: the name is the present one. Unknown: nothing could be decided, as after a failed request.
    enum State { Unchanged, Checking, Available, Taken, Unknown };
    Q_ENUM(State)

    explicit ProfileUsernameCheck(ApiClient& api) : api_(api) {}

    State state() const { return state_; }
    /// Why the name cannot be taken, in the interface language; empty unless it is taken.
    QString message() const;
    /// The name that the server last called free; empty unless the state is Available.
    QString availableName() const { return availableName_; }
    QString initialName() const { return initial_; }

    void setInitialName(const QString& name) { initial_ = name; }
    /// For every change of the field, its cursor too: each starts the wait anew.
    void edited(const QString& text);
    /// After a save, the saved name is the present one.
    void settle(const QString& name);

signals:
    void changed();

private:
    Task<> ask(QString name, Generation::Ticket request);
    void set(State state, QString message = {}, QString available = {});

    ApiClient& api_;
    QString initial_;
    QString current_;
    State state_ = Unchanged;
    /// The server's own words.
    QString message_;
    QString availableName_;
    Generation requests_;
    Timer debounce_;
};

} // namespace jorvex
