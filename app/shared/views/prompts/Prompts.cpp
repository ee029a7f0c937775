/*
 * Turns plain descriptions of dialogs, sheets and menus into router pages and awaits what the user
 * answers. Most prompts go through keyChosenIn(), which yields the result as a string; the text
 * editor asks the router itself, because it must tell an empty text from a cancelled one. Action
 * sheets also pass their view a runner object, through which a tapped row calls back into C++ and
 * may close the sheet. The page's texts list must match argument names exactly, since it picks out
 * the arguments by name.
 */
#include "shared/views/prompts/Prompts.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/Router.h"

namespace jorvex {
namespace {

// Both yes-or-no prompts compare the yielded key with this one, so every other outcome, such as an
// empty key, counts as no.
constexpr auto confirmKey = "confirm";

/// Shows the page and yields the key chosen there; `texts`, where given, name the arguments that follow a
/// change of language.
Task<QString> keyChosenIn(Page page, QStringList texts = {})
{
    // Without a list, the page keeps the texts it came with, as those from promptPage() do.
    if (!texts.isEmpty())
        page.texts = std::move(texts);
    // The page is a by-value parameter and so lives in this coroutine's frame; a temporary passed
    // by a caller stays valid until the answer arrives.
    co_return (co_await appRouterProvider().show(page)).toString();
}

QString labelOr(const QString& label, const QString& textKey)
{
    return label.isEmpty() ? localized(textKey) : label;
}

MobileAction confirmAction(const Confirmation& confirmation)
{
    return {.key = confirmKey,
            .label = labelOr(confirmation.confirmLabel, "confirm"),
            .destructive = confirmation.destructive};
}

Task<QString> showActionSheet(ActionSheet sheet, Page::Presentation presentation,
                              ActionSheetRunner::Action action)
{
    // The view gets only a pointer to the runner, which lives in this coroutine's frame. The
    // co_await below keeps it alive while the sheet is open; handing back the inner task directly
    // would destroy it too early.
    ActionSheetRunner runner(std::move(action));
    co_return co_await keyChosenIn({"Jorvex.Views/MobileActionSheet",
                                    {{"runner", QVariant::fromValue<QObject*>(&runner)},
                                     {"title", sheet.title},
                                     {"message", sheet.message},
                                     {"actions", toVariants(sheet.actions)},
                                     {"cancelLabel", labelOr(sheet.cancelLabel, "cancel")},
                                     {"header", sheet.header.isEmpty() ? QUrl() : viewUrl(sheet.header)},
                                     {"headerArguments", sheet.headerArguments},
                                     {"docked", presentation == Page::Presentation::sheet}},
                                    presentation},
                                   {"title", "message", "actions", "cancelLabel"});
}

/// The action of a row that only picks: it closes the sheet with its key.
void closeWithKey(const QString& key, ActionSheetRunner& sheet)
{
    sheet.close(key);
}

} // namespace

QVariantList toVariants(const QList<MobileAction>& actions)
{
    QVariantList variants;
    for (const auto& action : actions) {
        // The names here are the ones the views read, so a renamed field must change on both
        // sides. An unset icon colour goes as an empty string, a set one as "#rrggbb" without its
        // alpha.
        variants.append(
            QVariantMap{{"key", action.key},
                        {"label", action.label},
                        {"icon", action.icon},
                        {"destructive", action.destructive},
                        {"checked", action.checked},
                        {"enabled", action.enabled},
                        {"separated", action.separated},
                        {"iconColor", action.iconColor.isValid() ? action.iconColor.name() : QString()}});
    }
    return variants;
}

// Builds the page without showing it, so that it can also be shown by other means than
// showPrompt().
Page promptPage(const Prompt& prompt)
{
    auto page = dialogPage("Jorvex.Views/PromptDialog", {{"title", prompt.title},
                                                         {"message", prompt.message},
                                                         {"icon", prompt.icon},
                                                         {"unasked", prompt.unasked},
                                                         {"actions", toVariants(prompt.actions)}});
    page.dismissible = prompt.dismissible;
    // The one flag acts twice: as an argument it tells the view, and here it tells the router.
    page.standsAlone = prompt.unasked;
    page.endsWith = prompt.endsWith;
    page.texts = {"title", "message", "actions"};
    return page;
}

Task<QString> showPrompt(const Prompt& prompt)
{
    // This is no coroutine: the prompt is copied into the page before the call returns, so the
    // caller's reference need not outlast it.
    return keyChosenIn(promptPage(prompt));
}

Task<bool> confirm(Confirmation confirmation)
{
    const MobileAction cancel{"cancel", labelOr(confirmation.cancelLabel, "cancel")};
    // Cancel comes first because the last button is the main one. Pressing it yields "cancel" and
    // dismissing yields an empty key; neither equals the confirm key, so both give false.
    co_return co_await showPrompt({.title = confirmation.title,
                                   .message = confirmation.message,
                                   .actions = {cancel, confirmAction(confirmation)},
                                   .endsWith = confirmation.endsWith}) == confirmKey;
}

Task<QString> runActionSheet(ActionSheet sheet, ActionSheetRunner::Action action)
{
    return showActionSheet(std::move(sheet), Page::Presentation::sheet, std::move(action));
}

Task<QString> socialChoices(const ActionSheet& sheet)
{
    return showActionSheet(sheet, Page::Presentation::sheet, closeWithKey);
}

Task<QString> showPreferenceActions(const ActionSheet& sheet)
{
    return showActionSheet(sheet, Page::Presentation::dialog, closeWithKey);
}

Task<bool> confirmSetting(Confirmation confirmation)
{
    // The fields are given by position, so this depends on the order title, message, actions,
    // cancelLabel in ActionSheet. The sheet has a single action row, and its cancel row serves as
    // the no.
    co_return co_await showPreferenceActions({confirmation.title,
                                              confirmation.message,
                                              {confirmAction(confirmation)},
                                              confirmation.cancelLabel}) == confirmKey;
}

Task<QString> choosePreference(const QString& title, QList<MobileAction> options, const QString& current)
{
    // Overwrites any marks that came with the options. With keys "a" and "b" and current "b", just
    // "b" is checked; a current key that matches none leaves all unchecked.
    for (auto& option : options)
        option.checked = option.key == current;
    return showPreferenceActions({.title = title, .actions = options});
}

Task<QString> showContextMenu(const QPointF& position, const QList<MobileAction>& actions)
{
    return keyChosenIn(
        popupPage("Jorvex.Views/ContextMenu", {{"position", position}, {"actions", toVariants(actions)}}),
        {"actions"});
}

Task<QString> showQuickActions(const QRectF& anchor, const QList<MobileAction>& actions,
                               const QString& moreLabel, const QList<MobileAction>& extra,
                               std::optional<CancelToken> endsWith)
{
    auto menu = popupPage("Jorvex.Views/QuickActionsMenu", {{"anchor", anchor},
                                                            {"actions", toVariants(actions)},
                                                            {"moreLabel", moreLabel},
                                                            {"extra", toVariants(extra)}});
    menu.endsWith = std::move(endsWith);
    // The labels behind the more row change with the language as well, so the extra list is named
    // beside the actions.
    return keyChosenIn(std::move(menu), {"actions", "moreLabel", "extra"});
}

Task<std::optional<QString>> showConversationTextEditor(TextEditorPrompt prompt)
{
    auto page = dialogPage("Jorvex.Views/ConversationTextEditor",
                           {{"title", prompt.title},
                            {"label", prompt.label},
                            {"hint", prompt.hint},
                            {"initialValue", prompt.initialValue},
                            {"confirmLabel", labelOr(prompt.confirmLabel, "confirm")},
                            {"allowEmpty", prompt.allowEmpty},
                            {"maxLength", prompt.maxLength},
                            {"multiline", prompt.multiline},
                            {"cancelLabel", labelOr(prompt.cancelLabel, "cancel")}});
    // The initial value is left out, as it is content being edited and not a label that follows
    // the language.
    page.texts = {"title", "label", "hint", "confirmLabel", "cancelLabel"};
    page.endsWith = std::move(prompt.endsWith);
    const auto result = co_await appRouterProvider().show(page);
    // An invalid variant means that the user cancelled, while an empty string is a real answer.
    // Converting with toString() first would make the two look alike.
    co_return result.isValid() ? std::optional(result.toString()) : std::nullopt;
}

Task<std::optional<QString>> friendVerification()
{
    // An empty introduction is a valid answer, since the hint calls it optional. Both button
    // labels are given, so labelOr() uses them as they are and looks nothing up.
    auto introduction =
        co_await showConversationTextEditor({.title = QStringLiteral("好友验证"),
                                             .hint = QStringLiteral("向对方介绍一下自己（选填）"),
                                             .confirmLabel = QStringLiteral("发送申请"),
                                             .allowEmpty = true,
                                             .maxLength = 120,
                                             .multiline = true,
                                             .cancelLabel = QStringLiteral("取消")});
    // A text of blanks becomes an empty string but stays an answer; callers must test the optional
    // itself, not whether the text is empty, to notice a cancel.
    if (introduction)
        introduction = introduction->trimmed();
    co_return introduction;
}

} // namespace jorvex
