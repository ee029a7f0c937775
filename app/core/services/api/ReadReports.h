#pragma once

#include <QHash>
#include <QString>

namespace jorvex {

/// The read reports that the server has not answered yet. An inbox answer that the server made while a
/// report of a conversation was unanswered may still count what the user has read there.
class ReadReports {
public:
    /// A moment in the reports' history.
    using Mark = quint64;

    Mark mark() const { return changes_; }
    /// Whether a report of the conversation was unanswered at any time since the mark.
    bool overlap(const QString& chatId, Mark since) const;

    void begin(const QString& chatId);
    void end(const QString& chatId);

private:
    struct Conversation {
        int unanswered = 0;
        Mark lastChange = 0;
    };

    QHash<QString, Conversation> conversations_;
    Mark changes_ = 0;
};

} // namespace jorvex
