#include "core/router/Features.h"

#include "features/chat/tools/assistant/AssistantAttachment.h"

namespace jorvex {

void registerFileAssistantFeature(Features& features)
{
    const Page page{"Jorvex.FileAssistant/FileAssistantPage"};
    features.router.addPanel(DesktopPanelType::fileAssistant, [page](const DesktopProfileInfo& panel) {
        auto embedded = page;
        embedded.arguments.insert("embedded", true);
        embedded.arguments.insert("selfChat", panel.targetId == "self-chat");
        return embedded;
    });
    // Copies that an earlier run downloaded to preview, open or forward are of no use to this one.
    features.onStart("sweepAssistantFiles", sweepAssistantFiles);
}

} // namespace jorvex
