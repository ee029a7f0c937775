#pragma once

#include <QList>
#include <QString>

#include <array>

namespace jorvex {

enum class EmojiCategory { faces, animals, nature, food, activities, gestures, symbols };

struct EmojiCategoryInfo {
    EmojiCategory category;
    /// The heading of its section in the catalogue.
    const char* key;
    const char* label;
    const char* icon;
};

inline constexpr std::array<EmojiCategoryInfo, 7> emojiCategories{{
    {EmojiCategory::faces, "faces", "笑脸", "😂"},
    {EmojiCategory::animals, "animals", "动物", "🐱"},
    {EmojiCategory::nature, "nature", "自然", "🌈"},
    {EmojiCategory::food, "food", "美食", "☕"},
    {EmojiCategory::activities, "activities", "活动", "⚽"},
    {EmojiCategory::gestures, "gestures", "手势", "👍"},
    {EmojiCategory::symbols, "symbols", "爱心", "❤️"},
}};

/// An emoji that ships with an animation.
struct AnimatedEmoji {
    QString emoji;
    QString name;
    QString file;
    EmojiCategory category;

    QString path() const;
};

/// The table of animated emoji, read from assets/emoji/catalogue.txt on first use.
namespace EmojiAnimations {

/// By category, in the order in which they are shown.
const QList<AnimatedEmoji>& all();
/// The entry whose emoji equals the text exactly, variation selector included; null when there is none.
const AnimatedEmoji* findByEmoji(const QString& emoji);
/// The asset path of an animation file.
QString getPath(const QString& file);

} // namespace EmojiAnimations

} // namespace jorvex
