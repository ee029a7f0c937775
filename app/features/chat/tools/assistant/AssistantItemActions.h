#pragma once

#include "features/chat/tools/assistant/AssistantActivity.h"
#include "features/chat/tools/assistant/AssistantAttachment.h"

namespace jorvex {

class AssistantTransfers;
class FileAssistantController;
class FileChooser;
class FileLauncher;

/// What the user can do with one item: forward it to a chat, save it, open it in its application, delete
/// it. Each runs alone on the page, and documents handed to an application stay until the page goes.
class AssistantItemActions : public QObject {
    Q_OBJECT

public:
    struct Services {
        ApiClient& api;
        FileChooser& chooser;
        FileLauncher& launcher;
    };

    AssistantItemActions(Services services, AssistantActivity& activity, AssistantTransfers& transfers,
                         FileAssistantController& summary, ApiPath path, CancelToken cancel);
    ~AssistantItemActions() override;

    /// The sheet of actions, then the chosen one.
    Task<> chooseAction(FileAssistantItem item);
    Task<> forward(FileAssistantItem item);
    Task<> save(FileAssistantItem item);
    Task<> remove(FileAssistantItem item);
    Task<> open(FileAssistantItem item);

private:
    AssistantDownload download();

    Services services_;
    AssistantActivity& activity_;
    AssistantTransfers& transfers_;
    FileAssistantController& summary_;
    const ApiPath path_;
    CancelToken cancel_;
    QList<AssistantAttachment> opened_;
};

} // namespace jorvex
