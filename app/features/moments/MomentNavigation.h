#pragma once

#include "core/services/moments/Moment.h"

#include <QQuickItem>

namespace jorvex {

/// The emoji panel over the window, writing into the editor at its caret.
void openEmojiPanel(QQuickItem* editor);
/// The post's page: in the shell's right-hand panel when `embedded`, else pushed above the current page.
void openMomentDetail(const Moment& moment, bool embedded, bool focusComment = false);

} // namespace jorvex
