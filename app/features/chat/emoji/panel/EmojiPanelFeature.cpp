#include "core/router/Features.h"

namespace jorvex {

/// "/emoji-panel": the emoji panel floating over the window, writing what is picked into the text field or
/// area that the opener hands over as the argument "target".
void registerEmojiPanelFeature(Features& features)
{
    features.router.add("/emoji-panel", popupPage("Jorvex.ChatEmoji/EmojiPanelPopup"));
}

} // namespace jorvex
