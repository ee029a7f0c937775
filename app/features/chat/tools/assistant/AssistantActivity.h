#pragma once

#include <QObject>

#include <optional>

namespace jorvex {

/// The one item action under way on the page (a send, save, open, delete or forward) and its progress: while
/// one runs, every other returns at once.
class AssistantActivity : public QObject {
    Q_OBJECT

public:
    bool isBusy() const { return busy_; }
    /// From 0 to 1; none while the amount is unknown.
    std::optional<double> progress() const { return progress_; }

    /// Claims the page for an action; false while another runs.
    bool begin();
    void end();
    /// Bytes done of bytes in all; a total below 1 makes the amount unknown.
    void update(qint64 done, qint64 total);

signals:
    void changed();

private:
    bool busy_ = false;
    std::optional<double> progress_;
};

} // namespace jorvex
