/*
 * Edits a local copy of the user's two colour indexes and sends it to the server only on save.
 * start() parses the stored text into the copy, the setters change it, and runSave() sends it in
 * the same text form, fetches the user again and closes the page. Later changes of the auth state
 * refresh the name and avatar but leave the copy alone, so an unsaved choice survives them.
 */
#include "features/settings/preferences/PersonalizationPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/router/AppSnackBar.h"
#include "core/services/session/AuthService.h"
#include "shared/people/PersonStyle.h"

namespace jorvex {
namespace {

QVariantList colorLists(const QList<QList<QColor>>& lists)
{
    QVariantList list;
    for (const auto& colors : lists)
        list.append(QVariant::fromValue(colors));
    return list;
}

} // namespace

NicknameChoice NicknameChoice::parse(const QString& text)
{
    NicknameChoice choice;
    for (const auto& item : text.split(',')) {
        // The offsets 3 and 5 skip the prefixes "bg:" and "name:". Items are not trimmed, so "
        // name:2" with a leading space matches neither prefix and is ignored.
        const auto number = [&](qsizetype from) { return item.mid(from).toInt(); };
        if (item.startsWith("bg:"))
            choice.background = number(3);
        else if (item.startsWith("name:"))
            choice.name = number(5);
    }
    // With eight backgrounds, "bg:99" ends as 7 and "bg:-4" as 0, so the result can index the
    // palette without another check.
    choice.background = std::clamp<int>(choice.background, 0, int(profileBackgrounds().size()) - 1);
    choice.name = std::clamp<int>(choice.name, 0, int(PersonStyle::namePalette().size()) - 1);
    return choice;
}

QString NicknameChoice::text() const
{
    return QStringLiteral("bg:%1,name:%2").arg(background).arg(name);
}

const QList<QList<QColor>>& profileBackgrounds()
{
    // Users' saved choices are positions in this list: reordering or removing entries would change
    // the background they already have, while adding at the end would not.
    static const QList<QList<QColor>> backgrounds{
        {0x5B9EE1u, 0x2575BCu}, {0x43C6ACu, 0x1D976Cu}, {0xFFB347u, 0xFF8008u}, {0xFF6B6Bu, 0xEE0979u},
        {0xA18CD1u, 0x6A3093u}, {0x4ECDC4u, 0x009688u}, {0xFF9A9Eu, 0xFECFEFu}, {0x8E9AAFu, 0x5C6B7Au},
    };
    return backgrounds;
}

void PersonalizationPageState::start()
{
    if (const auto& user = authServiceProvider().user())
        choice_ = NicknameChoice::parse(user->nicknameColor);
    connect(&authServiceProvider(), &AuthService::stateChanged, this, &PageState::changed);
    emit changed();
}

void PersonalizationPageState::setBackground(int index)
{
    // Unlike parse(), an index out of range is ignored here, not clamped, and the current choice
    // stays.
    if (index < 0 || index >= profileBackgrounds().size() || index == choice_.background)
        return;
    choice_.background = index;
    emit changed();
}

void PersonalizationPageState::setName(int index)
{
    if (index < 0 || index >= PersonStyle::namePalette().size() || index == choice_.name)
        return;
    choice_.name = index;
    emit changed();
}

QString PersonalizationPageState::displayName() const
{
    const auto& user = authServiceProvider().user();
    if (!user)
        return localized("user");
    for (const auto* name : {&user->nickname, &user->username}) {
        if (!name->isEmpty())
            return *name;
    }
    return localized("user");
}

QString PersonalizationPageState::avatar() const
{
    const auto& user = authServiceProvider().user();
    return user ? user->avatar : QString();
}

QVariantList PersonalizationPageState::backgrounds() const
{
    return colorLists(profileBackgrounds());
}

QVariantList PersonalizationPageState::names() const
{
    return colorLists(PersonStyle::namePalette());
}

Task<> PersonalizationPageState::runSave()
{
    if (saving_)
        co_return;
    // Set before the first wait, so a second save() during the request returns at once.
    saving_ = true;
    emit changed();
    const auto response =
        co_await apiClientProvider().put(ApiPath("user/me"), QJsonObject{{"nickname_color", choice_.text()}});
    if (response.isSuccess()) {
        // The new choice reaches every view of the user, this page's too.
        co_await authServiceProvider().getCurrentUser();
        // `saving_` stays true on success, so no further save can start while the page closes.
        close();
        co_return;
    }
    AppSnackBar::error(localized("save_failed_try_again"));
    // A failure keeps the choice and lowers the flag, so the user can try again with the same
    // colours.
    saving_ = false;
    emit changed();
}

} // namespace jorvex
