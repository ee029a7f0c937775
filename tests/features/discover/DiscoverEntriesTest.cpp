#include "features/discover/DiscoverEntries.h"

#include <gtest/gtest.h>

namespace jorvex {
namespace {

TEST(DiscoverEntries, ListOnlyLinksWithAnAddressAndOpenOnlyHttpsOnes)
{
    const QJsonArray data{
        QJsonObject{{"id", "a"}, {"title", " Docs "}, {"url", " https://docs.jorvex.example/x "}},
        QJsonObject{{"id", "b"}, {"title", "Blank"}, {"url", "   "}},
        QJsonObject{{"title", "Plain"}, {"url", "http://old.jorvex.example/"}},
        QJsonObject{{"url", "javascript:alert(1)"}},
        QJsonObject{{"id", "e"}, {"url", "https://user:secret@jorvex.example/"}},
        QJsonObject{{"id", 7}, {"title", "Numbered"}, {"url", "file:///etc/passwd"}},
        QJsonValue("not an object"),
    };
    const auto entries = parseDiscoverEntries(Json(data));
    QStringList shown;
    for (const auto& entry : entries)
        shown.append(entry.id + "|" + entry.title + "|" + (entry.opens() ? "opens" : "refused"));
    EXPECT_EQ(shown, (QStringList{"a|Docs|opens", "Plain|Plain|refused", "|Discover Entry|refused",
                                  "e|Discover Entry|refused", "7|Numbered|refused"}));

    EXPECT_THROW(parseDiscoverEntries(Json(QJsonValue())), JsonError);
    EXPECT_THROW(parseDiscoverEntries(Json(QJsonObject{{"list", QJsonArray()}})), JsonError);
    EXPECT_TRUE(parseDiscoverEntries(Json(QJsonArray())).isEmpty());
}

TEST(DiscoverEntries, TakeTheirAccentFromTheIdAlone)
{
    const auto accent = [](const QJsonObject& json) { return DiscoverEntry::fromJson(json).accent; };
    EXPECT_EQ(accent({{"id", "x"}, {"title", "One"}}), accent({{"id", "x"}, {"title", "Two"}}));
    EXPECT_EQ(accent({}), accent({{"id", ""}}));
    const QList<QColor> palette{QColor(0x2D6CDF), QColor(0x0F9D58), QColor(0xE67E22), QColor(0x8E44AD),
                                QColor(0x0097A7)};
    for (const auto* id : {"a", "b", "news", "help", "status"})
        EXPECT_TRUE(palette.contains(accent({{"id", id}}))) << id;
}

} // namespace
} // namespace jorvex
