/*
 * Runs CaretInsertion::apply on a bare TextEdit, a new one for each table row, and compares the
 * text and caret it leaves. A row selects a range first, an empty range being a plain caret, and
 * the word BACKSPACE as the choice deletes instead of inserting.
 */
#include "shared/views/text/CaretInsertion.h"
#include "support/Testing.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace jorvex {
namespace {

TEST(CaretInsertion, PutsTheChoiceAtTheCaretAndTakesBackWholeCharacters)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextEdit {}", {});
    const struct {
        QString text;
        int selectionStart;
        int selectionEnd;
        QString choice;
        QString result;
        // Positions count UTF-16 units, not characters: 😀 after "ab" puts the caret at 2 + 2 = 4,
        // and the flag after "go" ends at 2 + 4 = 6, so one Backspace there takes four units.
        int caret;
    } cases[] = {
        {"ab", 2, 2, "😀", "ab😀", 4},        {"ab", 1, 1, "😀", "a😀b", 3},
        {"hello", 1, 3, "X", "hXlo", 2},      {"cafe\u0301", 5, 5, "BACKSPACE", "caf", 3},
        {"go🇨🇳", 6, 6, "BACKSPACE", "go", 2}, {"a👍🏽b", 5, 5, "BACKSPACE", "ab", 1},
        {"abc", 0, 0, "BACKSPACE", "abc", 0}, {"abcd", 1, 3, "BACKSPACE", "ad", 1},
    };
    for (const auto& [text, selectionStart, selectionEnd, choice, result, caret] : cases) {
        std::unique_ptr<QObject> object(component.create());
        auto* editor = qobject_cast<QQuickItem*>(object.get());
        ASSERT_TRUE(editor) << component.errorString().toStdString();
        editor->setProperty("text", text);
        QMetaObject::invokeMethod(editor, "select", Q_ARG(int, selectionStart), Q_ARG(int, selectionEnd));
        CaretInsertion::apply(editor, choice);
        EXPECT_EQ(editor->property("text").toString(), result)
            << text.toStdString() << " " << choice.toStdString();
        EXPECT_EQ(editor->property("cursorPosition").toInt(), caret) << text.toStdString();
    }
}

} // namespace
} // namespace jorvex
