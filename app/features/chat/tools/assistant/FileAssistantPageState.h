#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/state/Family.h"
#include "core/state/ListModel.h"
#include "features/chat/tools/assistant/AssistantActivity.h"
#include "features/chat/tools/assistant/AssistantRow.h"

namespace jorvex {

class AssistantItemActions;
class AssistantSender;
class AssistantTransfers;
class FileAssistantController;

/// The file assistant, or the self chat: notes and files that the user moves between their own devices.
/// Its texts are Simplified Chinese in every interface language.
class FileAssistantPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// The self chat's collection in place of the file assistant's; set once, from the page.
    Q_PROPERTY(bool selfChat MEMBER selfChat_ NOTIFY changed)
    Q_PROPERTY(jorvex::ListModelBase* rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool more READ hasMore NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    /// From 0 to 1, or below 0 while the amount is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString pendingLabel READ pendingLabel NOTIFY changed)
    Q_PROPERTY(bool queued READ isQueued NOTIFY changed)
    Q_PROPERTY(bool mayCompose READ mayCompose NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString ownName READ ownName NOTIFY changed)

public:
    FileAssistantPageState();
    ~FileAssistantPageState() override;

    ListModelBase* rows() { return &rows_; }
    QString title() const;
    bool isLoading() const;
    QString error() const;
    bool hasMore() const;
    bool isEmpty() const;
    bool isBusy() const { return activity_.isBusy(); }
    double progress() const { return activity_.progress().value_or(-1); }
    QString pendingLabel() const;
    bool isQueued() const;
    bool mayCompose() const;
    QString avatar() const;
    QString ownName() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadEarlier();
    Q_INVOKABLE void chooseFile() { pick(false); }
    Q_INVOKABLE void chooseMedia() { pick(true); }
    /// Sends the waiting item, else the text as a note.
    Q_INVOKABLE void send(const QString& text) { sendNow(text); }
    Q_INVOKABLE void dropPending();
    Q_INVOKABLE void showActions(const QString& key);
    Q_INVOKABLE void save(const QString& key);
    Q_INVOKABLE void openDocument(const QString& key);
    Q_INVOKABLE void preview(const QString& key);
    /// The list tells where it stands: whether it is more than a little away from the newest item, and
    /// whether the newest item's row shows at all.
    Q_INVOKABLE void viewed(bool awayFromLatest, bool newestVisible);
    Q_INVOKABLE void closePanel();

signals:
    /// A note went, so the composer empties.
    void noteSent();
    /// The list goes back to the newest item.
    void jumpToLatest();

private:
    void start() override;
    void publish();
    void acknowledge();
    bool isForeground() const;
    bool isForAccount() const;
    std::optional<FileAssistantItem> itemOf(const QString& key) const;
    Task<> pick(bool media);
    Task<> sendNow(QString text);

    bool selfChat_ = false;
    QString accountId_;
    CancelToken cancel_;
    Lease<FileAssistantController> summary_;
    AssistantActivity activity_;
    std::unique_ptr<AssistantTransfers> transfers_;
    std::unique_ptr<AssistantSender> sender_;
    std::unique_ptr<AssistantItemActions> actions_;
    Timer poll_;
    bool awayFromLatest_ = false;
    bool newestVisible_ = false;
    ListModel<AssistantRow> rows_{&AssistantRow::key, this};
};

} // namespace jorvex
