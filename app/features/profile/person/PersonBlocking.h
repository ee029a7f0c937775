#pragma once

#include "core/async/Task.h"

#include <QObject>
#include <functional>

namespace jorvex {

/// Whether the viewer blocks the person of a profile, as the server says and as the block list then
/// reports, and the block and unblock that the profile's menu offers.
class PersonBlocking : public QObject {
    Q_OBJECT

public:
    using Matcher = std::function<bool(const QString& userId)>;

    PersonBlocking(Matcher isPerson, QObject* parent);

    bool isBlocked() const { return blocked_; }
    /// The server has answered, or the block list has said.
    bool isKnown() const { return known_; }
    bool isLoading() const { return loading_; }

    /// Asks the server; a refusal or an answer without a status leaves it unknown.
    Task<> load(QString userId);
    void reset();
    /// Asks, then blocks or unblocks. `name` is the person as the prompts call them, `rawName` the
    /// nickname or the opener's name for the unblock prompt.
    Task<> toggle(QString userId, QString name, QString rawName);

signals:
    void changed();

private:
    Matcher isPerson_;
    bool blocked_ = false;
    bool known_ = false;
    bool loading_ = true;
};

} // namespace jorvex
