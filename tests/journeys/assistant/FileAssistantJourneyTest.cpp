#include "core/router/DesktopSelection.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Assistant.h"

namespace jorvex {
namespace {

using devserver::addAssistantItem;
using devserver::AssistantItem;
using devserver::Assistants;

class FileAssistantJourney : public Journey {
protected:
    void addNote(const QString& text)
    {
        Clock::advance(1min);
        addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                         {.deviceId = "phone", .text = text});
    }

    void openAssistant()
    {
        desktopSelectionProvider().selectFileAssistant();
        item("fileAssistantPage");
    }

    const QList<AssistantItem>& items()
    {
        return server.backend().state<Assistants>().box(server.userId("alice"), "file-assistant").items;
    }
};

TEST_F(FileAssistantJourney, ShowsNotesAndFilesAsTheUsersOwn)
{
    signIn("alice");
    openAssistant();
    item("在手机和电脑之间传输文件");
    screenshots("assistant-empty");

    addNote("Sunday at nine, the long table by the window");
    addNote("https://example.org/menu");
    item("Sunday at nine, the long table by the window");
    screenshots("assistant-notes");
}

} // namespace
} // namespace jorvex
