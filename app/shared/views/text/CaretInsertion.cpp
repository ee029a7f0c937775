/*
 * Edits a QML text input purely by property and method names, so it serves any editor that has
 * them. The text, selection and caret are read once at the start, and later positions are worked
 * out from those values.
 */
#include "shared/views/text/CaretInsertion.h"

#include <QTextBoundaryFinder>

namespace jorvex {

void CaretInsertion::apply(QQuickItem* editor, const QString& choice)
{
    if (editor == nullptr || choice.isEmpty() || !editor->property("preeditText").toString().isEmpty())
        return;
    const auto text = editor->property("text").toString();
    const int start = editor->property("selectionStart").toInt();
    const int end = editor->property("selectionEnd").toInt();
    const int caret = std::clamp(editor->property("cursorPosition").toInt(), 0, int(text.size()));

    if (choice == backspace) {
        if (start != end) {
            QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, start), Q_ARG(int, end));
            return;
        }
        if (caret == 0)
            return;
        // A flag emoji takes four UTF-16 units: with the caret at 4 the boundary before it is 0,
        // so units 0 to 4 go together.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(caret);
        const auto before = graphemes.toPreviousBoundary();
        if (before >= 0)
            QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, int(before)), Q_ARG(int, caret));
        return;
    }

    const int from = start != end ? start : caret;
    if (start != end)
        QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, start), Q_ARG(int, end));
    QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, from), Q_ARG(QString, choice));
    // Positions count UTF-16 units, as size() does. Replacing the selection 2 to 5 with a two-unit
    // emoji inserts at 2 and leaves the caret at 4.
    editor->setProperty("cursorPosition", from + int(choice.size()));
}

} // namespace jorvex
