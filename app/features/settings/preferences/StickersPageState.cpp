/*
 * Splits the built-in packs into installed and available by asking the emoji store on each read,
 * and passes installs, uninstalls, used emoji and switches on to the store or the account
 * preferences. The page holds no list of its own; after each of these writes `changed` makes the
 * views read again. The pack page and the options sheet work from a pack id, and both ignore an id
 * that is not built in.
 */
#include "features/settings/preferences/StickersPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "shared/emoji/EmojiPaths.h"
#include "shared/views/prompts/Prompts.h"
#include "shared/views/text/ProductShare.h"

namespace jorvex {
namespace {

// These are both the names the view uses and the keys the preferences are stored under, so
// renaming one loses the user's stored value. The list also keeps setSwitch() from writing any
// other preference.
constexpr const char* switchKeys[] = {"show_animation_on_send", "auto_play_stickers", "emoji_suggestions"};

// Returns a copy, which the coroutines can hold across their waits.
std::optional<StickerPack> builtInPack(const QString& id)
{
    const auto& packs = StickerPack::builtIn();
    const auto found = std::ranges::find(packs, id, &StickerPack::id);
    return found == packs.end() ? std::nullopt : std::optional(*found);
}

} // namespace

QString stickerPackShareText(AppLanguage language, const QString& packName, const QString& address)
{
    switch (language) {
    case AppLanguage::en:
        return "Check out the \"" + packName + "\" sticker pack in Jorvex:\n" + address;
    case AppLanguage::zhTW:
        return "我在Jorvex發現了「" + packName + "」貼圖包，快來看看：\n" + address;
    // Simplified Chinese leaves the switch for the return below it, which gives the function a
    // result on every path.
    case AppLanguage::zhCN:
        break;
    }
    return "我在Jorvex发现了“" + packName + "”贴纸包，快来看看：\n" + address;
}

void StickersPageState::start()
{
    connect(&store_, &EmojiStoreService::changed, this, &PageState::changed);
    // Not waited for: the page first shows what the store already holds, and is read again when
    // loading ends.
    reload();
}

Task<> StickersPageState::reload()
{
    co_await store_.loadAll();
    emit changed();
}

QVariantList StickersPageState::packs(bool installed) const
{
    QVariantList list;
    for (const auto& pack : StickerPack::builtIn()) {
        // The loop walks the built-in packs alone, so other packs installed in the store appear in
        // neither half.
        if (isInstalled(pack.id) != installed)
            continue;
        QStringList stickers;
        for (const auto& file : pack.stickerFiles)
            stickers.append(EmojiAnimations::getPath(file));
        const auto count = QString::number(pack.stickerFiles.size());
        list.append(QVariantMap{
            {"id", pack.id},
            {"name", pack.localizedName()},
            {"countText", pickText(count + " 个贴纸", count + " 個貼圖", count + " stickers")},
            {"preview", pack.previewPath()},
            {"stickers", stickers},
            {"installed", installed},
        });
    }
    return list;
}

QStringList StickersPageState::recent() const
{
    static const QStringList common{"👋", "😂", "❤️", "😎", "🤔", "👍", "🔥", "🎉", "😍", "✨", "👏", "🙏"};
    const auto used = store_.recentEmojis();
    return used.isEmpty() ? common : used;
}

QString StickersPageState::installedHeading() const
{
    // Counts the packs listed, not every installed id: with five ids installed, two of them built
    // in, the heading says 2.
    const auto count = QString::number(installed().size());
    return pickText("已安装 (" + count + ")", "已安裝 (" + count + ")", "Installed (" + count + ")");
}

QVariantMap StickersPageState::switches() const
{
    QVariantMap map;
    // A switch that was never set counts as on; only a stored false turns it off.
    for (const auto* key : switchKeys)
        map.insert(key, preferences_.boolean(key).value_or(true));
    return map;
}

void StickersPageState::setSwitch(const QString& name, bool on)
{
    if (std::ranges::find(switchKeys, name) == std::end(switchKeys))
        return;
    preferences_.setBoolean(name, on);
    emit changed();
}

void StickersPageState::useEmoji(const QString& emoji)
{
    store_.addRecentEmoji(emoji);
    emit changed();
}

Task<> StickersPageState::change(QString id, bool install)
{
    // The call names the state wanted, so installing a pack that is already installed does
    // nothing. The check comes before the store is asked to change anything.
    if (isInstalled(id) == install)
        co_return;
    co_await (install ? store_.addPack(id) : store_.removePack(id));
    emit changed();
}

Task<> StickersPageState::showPack(QString id)
{
    const auto pack = builtInPack(id);
    if (!pack)
        co_return;
    QVariant shown;
    // isInstalled() picks the half that must hold the pack, and the page gets the same object the
    // list shows. That object is a snapshot: its `installed` does not follow later changes,
    // whereas the page state passed beside it does.
    for (const auto& entry : packs(isInstalled(id))) {
        if (entry.toMap().value("id") == id)
            shown = entry;
    }
    co_await router().show(Page{"Jorvex.Preferences/StickerPackPage",
                                {{"pack", shown}, {"stickers", QVariant::fromValue(this)}}});
}

Task<> StickersPageState::showOptions(QString id)
{
    const auto pack = builtInPack(id);
    if (!pack)
        co_return;
    // Read once before the sheet opens, so the title and the shared text use the same language
    // even if it changes meanwhile.
    const auto language = currentLanguage();
    const auto choice = co_await showPreferenceActions(
        {.title = pack->localizedName(language),
         .actions = {
             {"preview", localized("preview"), "visibility"},
             {"share", localized("share"), "share"},
             {.key = "uninstall", .label = localized("uninstall"), .icon = "delete", .destructive = true}}});
    // Closing the sheet without a choice matches no branch, and nothing happens.
    if (choice == "preview") {
        co_await showPack(id);
    } else if (choice == "uninstall") {
        co_await change(id, false);
    } else if (choice == "share") {
        const auto address = productDownloadUri();
        shareProductText(stickerPackShareText(language, pack->localizedName(language),
                                              address ? address->toString() : QString()));
    }
}

Task<> StickersPageState::openStore()
{
    co_await router().push(makeAddress({"emoji-store"}, {{"tab", "2"}}));
    co_await reload();
}

} // namespace jorvex
