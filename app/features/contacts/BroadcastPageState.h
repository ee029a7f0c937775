#pragma once

#include "core/router/PageState.h"
#include "core/state/ListModel.h"
#include "domain/contacts/broadcast/BroadcastBatch.h"

namespace jorvex {

struct BroadcastRow {
    Q_GADGET
    QML_VALUE_TYPE(broadcastRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(bool ticked MEMBER ticked CONSTANT)
    Q_PROPERTY(bool locked MEMBER locked CONSTANT)

public:
    QString key;
    QString name;
    QString avatar;
    /// The recipient's result, or the username.
    QString line;
    bool ticked = false;
    bool locked = false;

    bool operator==(const BroadcastRow&) const = default;
};

QString broadcastResultLabel(BroadcastResult result);
/// "已发送 3 · 待发送 0 · 失败 1 · 未发送 2": sent, queued and failed always, unknown and pending when held.
QString broadcastSummary(const QHash<QString, BroadcastResult>& results);

/// Sends one text, photo or video to many friends, each in a private chat. A media batch is kept for the
/// account and resumes where it stopped; recipients whose outcome is open are checked, never resent blindly.
class BroadcastPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "inDialog")
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(bool sending MEMBER sending_ NOTIFY changed)
    Q_PROPERTY(bool restoring MEMBER restoring_ NOTIFY changed)
    Q_PROPERTY(bool stopRequested MEMBER stopRequested_ NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool hasBatch READ hasBatch NOTIFY changed)
    Q_PROPERTY(QString attachmentName READ attachmentName NOTIFY changed)
    Q_PROPERTY(bool attachmentIsVideo READ attachmentIsVideo NOTIFY changed)
    /// Each copy's countdown starts when that copy is sent.
    Q_PROPERTY(bool attachmentIsCountdown READ attachmentIsCountdown NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool hasUnknown READ hasUnknown NOTIFY changed)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY changed)
    Q_PROPERTY(QString message MEMBER message_ NOTIFY changed)

public:
    ListModelBase* rows() { return &rows_; }
    double progress() const { return progress_.value_or(-1); }
    bool hasBatch() const { return batch_ != nullptr; }
    QString attachmentName() const { return batch_ ? batch_->attachment().name() : QString(); }
    bool attachmentIsVideo() const { return batch_ && batch_->attachment().video; }
    bool attachmentIsCountdown() const { return batch_ && batch_->attachment().countdown; }
    QString summary() const;
    bool hasUnknown() const;
    int chosenCount() const { return int(chosen().size()); }

    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE void pick(bool video) { runPick(video); }
    Q_INVOKABLE void send() { runSend(); }
    Q_INVOKABLE void checkUnknown() { runCheck(); }
    Q_INVOKABLE void discard() { runDiscard(); }
    Q_INVOKABLE void stop();

private:
    void start() override;
    void publish();
    QList<ContactItem> contacts() const;
    QList<ContactItem> chosen() const;
    void clearAttachment();
    Task<> runRestore();
    Task<> runPick(bool video);
    Task<> runSend();
    Task<> runCheck();
    Task<> runDiscard();

    QSet<QString> selected_;
    QHash<QString, BroadcastResult> results_;
    QString query_;
    QString message_;
    bool sending_ = false;
    bool restoring_ = false;
    bool stopRequested_ = false;
    std::optional<double> progress_;
    std::unique_ptr<BroadcastBatch> batch_;
    ListModel<BroadcastRow> rows_{&BroadcastRow::key, this};
};

} // namespace jorvex
