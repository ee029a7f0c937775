#pragma once

#include <QQmlEngine>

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
class EmojiAnimations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// By category, in the order in which they are shown.
    static const QList<AnimatedEmoji>& all();
    /// The entry whose emoji equals the text exactly, variation selector included; null when there is none.
    static const AnimatedEmoji* findByEmoji(const QString& emoji);

    /// The asset path of an animation file.
    Q_INVOKABLE static QString getPath(const QString& file) { return "assets/emoji/lottie/" + file; }
    /// The asset path of an emoji's animation; empty when it has none.
    Q_INVOKABLE static QString pathOf(const QString& emoji);
};

} // namespace jorvex
