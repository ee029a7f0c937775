#pragma once

#include "core/async/Task.h"
#include "core/router/Page.h"

#include <QRectF>

#include <functional>
#include <optional>

// The standard dialogs, sheets and menus. Each shows over the whole window and is awaited for its answer.
namespace jorvex {

/// One row of a sheet or menu, or one button of a dialog.
struct MobileAction {
    /// What the prompt yields when this is chosen.
    QString key;
    QString label;
    QString icon;
    bool destructive = false;
    /// Shows a check mark after the label.
    bool checked = false;
    bool enabled = true;
    /// In a menu: a line above this row.
    bool separated = false;
    /// The label's colour unless given.
    QColor iconColor;
};

/// The actions as the views take them.
QVariantList toVariants(const QList<MobileAction>& actions);

struct Prompt {
    QString title;
    QString message;
    /// The buttons in order; the last one is the main one.
    QList<MobileAction> actions;
    QString icon;
    bool dismissible = true;
    /// It comes of an event, perhaps while the user is typing, so no button takes the next Space or Enter,
    /// and it stays when the page under it goes.
    bool unasked = false;
    /// The end of what it asks about, with which it closes unanswered (Page::endsWith).
    std::optional<CancelToken> endsWith;
};

/// A dialog with buttons. Yields the chosen key, or an empty one when it is dismissed.
Task<QString> showPrompt(const Prompt& prompt);
Page promptPage(const Prompt& prompt);

struct Confirmation {
    QString title;
    QString message;
    /// The table's "confirm" and "cancel" unless given.
    QString confirmLabel;
    bool destructive = false;
    QString cancelLabel;
    /// The end of what it asks about, with which it closes unconfirmed.
    std::optional<CancelToken> endsWith;
};

Task<bool> confirm(Confirmation confirmation);

struct ActionSheet {
    QString title;
    QString message;
    QList<MobileAction> actions;
    /// The table's "cancel" unless given.
    QString cancelLabel;
    /// A view shown above the actions, such as a preview of what they act on, and its properties.
    QString header;
    QVariantMap headerArguments;
};

/// An open action sheet, as its rows' actions see it. A tap on a row runs that row's action only; the sheet
/// stays open until an action closes it, or the cancel row, the barrier or Escape does.
class ActionSheetRunner : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void(const QString& key, ActionSheetRunner& sheet)>;

    explicit ActionSheetRunner(Action action) : action_(std::move(action)) {}

    Q_INVOKABLE void run(const QString& key) { action_(key, *this); }
    /// The sheet yields the result.
    void close(const QString& result = {}) { emit closeRequested(result); }

signals:
    void closeRequested(const QString& result);

private:
    Action action_;
};

/// The action sheet at the bottom of the window, whose rows run the action with their key. Yields what an
/// action closes it with, or an empty key.
Task<QString> runActionSheet(ActionSheet sheet, ActionSheetRunner::Action action);
/// The action sheet whose every action closes it with its key, which it yields; or an empty one.
Task<QString> socialChoices(const ActionSheet& sheet);
/// The same as a centred dialog, as the settings pages show it.
Task<QString> showPreferenceActions(const ActionSheet& sheet);
Task<bool> confirmSetting(Confirmation confirmation);
/// Yields the chosen option's key, which may be the current one, or an empty one.
Task<QString> choosePreference(const QString& title, QList<MobileAction> options, const QString& current);

/// A menu at a point of the window. Yields the chosen key, or an empty one.
Task<QString> showContextMenu(const QPointF& position, const QList<MobileAction>& actions);
/// A menu under a button, given in window coordinates; `extra` are the actions behind its more row. It
/// closes unchosen with what it acts on, where that may end (Page::endsWith).
Task<QString> showQuickActions(const QRectF& anchor, const QList<MobileAction>& actions,
                               const QString& moreLabel = {}, const QList<MobileAction>& extra = {},
                               std::optional<CancelToken> endsWith = {});

struct TextEditorPrompt {
    QString title;
    /// Above the field; none when empty.
    QString label;
    QString hint;
    QString initialValue;
    QString confirmLabel;
    bool allowEmpty = true;
    int maxLength = 0;
    bool multiline = false;
    QString cancelLabel;
    /// The end of what it edits, with which it closes unsaved (Page::endsWith).
    std::optional<CancelToken> endsWith;
};

/// Yields the edited text, trimmed, or nothing when the user cancels.
Task<std::optional<QString>> showConversationTextEditor(TextEditorPrompt prompt);

/// The introduction sent with a friend request, or none when the user cancels.
Task<std::optional<QString>> friendVerification();

} // namespace jorvex
