/*
 * Turns a fixed table of five packs into StickerPack values and supplies their names and
 * descriptions in a given language. builtIn() converts each row of the table with packOf() on
 * first use and keeps the list from then on. A pack doesn't store its translations: they are
 * looked up in the same table by the pack's id, and a pack whose id isn't there falls back on its
 * own texts.
 */
#include "shared/emoji/StickerPack.h"

#include "core/constants/EmojiAnimations.h"

namespace jorvex {
namespace {

struct Translations {
    const char* zhCN;
    const char* zhTW;
    const char* en;
};

constexpr struct BuiltInPack {
    const char* id;
    EmojiCategory category;
    Translations name;
    Translations description;
} builtInPacks[] = {
    {"animated_faces",
     EmojiCategory::faces,
     {"动态笑脸", "動態笑臉", "Animated Faces"},
     {"丰富的表情动画", "豐富的表情動畫", "A rich set of expressive animated faces"}},
    {"animated_animals",
     EmojiCategory::animals,
     {"动态动物", "動態動物", "Animated Animals"},
     {"可爱的动物动画", "可愛的動物動畫", "Cute animated animal stickers"}},
    {"animated_nature",
     EmojiCategory::nature,
     {"动态自然", "動態自然", "Animated Nature"},
     {"自然元素动画", "自然元素動畫", "Nature-themed animated stickers"}},
    {"animated_gestures",
     EmojiCategory::gestures,
     {"动态手势", "動態手勢", "Animated Gestures"},
     {"手势表情动画", "手勢表情動畫", "Animated reactions and gestures"}},
    {"animated_symbols",
     EmojiCategory::symbols,
     {"动态爱心", "動態愛心", "Animated Symbols"},
     {"爱心和符号动画", "愛心和符號動畫", "Hearts and symbol animations"}},
};

// The category must be listed in emojiCategories and its icon must have an animation, since both
// lookups are dereferenced at once. A new row in the table has to meet this too.
StickerPack packOf(const BuiltInPack& source)
{
    const QString icon =
        std::ranges::find(emojiCategories, source.category, &EmojiCategoryInfo::category)->icon;
    StickerPack pack{.id = source.id,
                     .name = source.name.zhCN,
                     .description = source.description.zhCN,
                     .previewEmoji = icon,
                     .previewFile = EmojiAnimations::findByEmoji(icon)->file,
                     .isBuiltIn = true};
    for (const auto& entry : EmojiAnimations::all()) {
        if (entry.category == source.category)
            pack.stickerFiles.append(entry.file);
    }
    return pack;
}

// `text` picks the column, name or description. Only the id is compared, not isBuiltIn, so any
// pack with the id "animated_faces" gets the table's texts.
std::optional<QString> translated(const QString& id, Translations BuiltInPack::* text, AppLanguage language)
{
    const auto* pack = std::ranges::find(builtInPacks, id, &BuiltInPack::id);
    if (pack == std::end(builtInPacks))
        return std::nullopt;
    const auto& [zhCN, zhTW, en] = pack->*text;
    return pickText(zhCN, zhTW, en, language);
}

} // namespace

const QList<StickerPack>& StickerPack::builtIn()
{
    static const auto packs = [] {
        QList<StickerPack> packs;
        std::ranges::transform(builtInPacks, std::back_inserter(packs), packOf);
        return packs;
    }();
    return packs;
}

QString StickerPack::previewPath() const
{
    return EmojiAnimations::getPath(previewFile);
}

QString StickerPack::localizedName(AppLanguage language) const
{
    return translated(id, &BuiltInPack::name, language).value_or(name);
}

QString StickerPack::localizedDescription(AppLanguage language) const
{
    return translated(id, &BuiltInPack::description, language).value_or(description);
}

} // namespace jorvex
