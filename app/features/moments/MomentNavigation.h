#pragma once

#include "core/router/Router.h"
#include "core/services/moments/Moment.h"

#include <QQuickItem>

namespace jorvex {

/// The emoji panel over the window, writing into the editor at its caret.
void openEmojiPanel(QQuickItem* editor);
/// The post's page: in the shell's right-hand panel when `embedded`, else pushed above the current page.
void openMomentDetail(const Moment& moment, bool embedded, bool focusComment = false);
/// The post's own page, to be shown above the current one.
Page momentDetailPage(const Moment& moment, bool focusComment);

} // namespace jorvex
