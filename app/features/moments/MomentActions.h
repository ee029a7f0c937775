#pragma once

#include "domain/moments/MomentNotifier.h"
#include "shared/views/prompts/Prompts.h"

#include <QPointF>
#include <QSizeF>

namespace jorvex {

/// Where a post's actions were asked for. The feed's row offers them in a sheet and asks before it hides
/// anything; its menu at the pointer hides at once and a report hides the post too; the post's own page
/// closes once the post is gone from what the user sees.
enum class MomentActionPlace { feedSheet, feedMenu, detail };

/// What can be done to a post, and the doing of it, for every page that shows posts. The author may make
/// a post private or delete it; anyone else may hide it, hide its author's posts, or report it.
class MomentActions {
public:
    /// The entries on offer. A private post offers "Set Private" again only in the menu at the pointer.
    static QList<MobileAction> entries(bool own, bool isPrivate, MomentActionPlace place);
    /// The reasons to report a post, in the words the user picks; the menu at the pointer offers fewer.
    static QStringList reportReasons(MomentActionPlace place);
    /// Where the menu opened at the pointer goes, kept within the window.
    static QPointF menuPlace(QPointF pointer, QSizeF window);

    /// The sheet of actions; empty when it was cancelled.
    static Task<QString> pick(bool own, bool isPrivate);
    /// The menu at the pointer; empty when it was dismissed.
    static Task<QString> pickAt(QPointF pointer, QSizeF window, bool own);
    static Task<QString> pickReportReason(QStringList reasons);

    /// Carries out the action and tells the user how it went. True when the post, or every post of its
    /// author, has gone from what the user sees, so that a page showing it may close.
    static Task<bool> carryOut(MomentNotifier& notifier, QString action, Moment moment,
                               MomentActionPlace place);

    /// Closes the shell's right-hand panel when it shows the post, or with `wholeAuthor` any post of its
    /// author.
    static void closeRemovedDetail(const Moment& moment, bool wholeAuthor = false);

    static QString blockedAuthorText(const QString& name);
};

} // namespace jorvex
