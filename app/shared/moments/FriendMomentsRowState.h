#pragma once

#include "core/async/Coordination.h"
#include "core/router/PageState.h"

namespace jorvex {

/// A friend's latest pictures for the row that leads to the friend's posts. It shows nothing when the server
/// hides the row, when the friend is blocked, or for a blank id.
class FriendMomentsRowState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId MEMBER userId_ NOTIFY userIdChanged)
    Q_PROPERTY(QStringList covers MEMBER covers_ NOTIFY changed)
    Q_PROPERTY(bool available MEMBER available_ NOTIFY changed)

public:
    explicit FriendMomentsRowState(QObject* parent = nullptr);

signals:
    void userIdChanged();

protected:
    void start() override;

private:
    Task<> load();

    QString userId_;
    QStringList covers_;
    bool available_ = false;
    Generation loads_;
};

} // namespace jorvex
