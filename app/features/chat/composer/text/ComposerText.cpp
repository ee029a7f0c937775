/*
 * Mirrors the editor's text in value_ and makes edits through the editor itself. A change there
 * runs readText, which updates value_ before emitting edited, so listeners see the new text.
 * replace relies on this happening during its own calls.
 */
#include "features/chat/composer/text/ComposerText.h"

namespace jorvex {

void ComposerText::attach(QQuickItem* editor)
{
    editor_ = editor;
    // QQuickItem does not declare these signals, so they are connected by name.
    connect(editor, SIGNAL(textChanged()), this, SLOT(readText()));
    connect(editor, SIGNAL(cursorPositionChanged()), this, SIGNAL(cursorMoved()));
}

void ComposerText::replace(int start, int end, const QString& text)
{
    if (!editor_)
        return;
    // Unfinished input is dropped first, so the positions refer to committed text alone.
    if (isComposing())
        QGuiApplication::inputMethod()->reset();
    QMetaObject::invokeMethod(editor_, "remove", Q_ARG(int, start), Q_ARG(int, end));
    // Counted after the removal. Replacing 0 to 2 of "ab cd" by "xyz" leaves 3 characters
    // following; the result has 6, so the cursor lands at 3.
    const auto following = value_.size() - start;
    QMetaObject::invokeMethod(editor_, "insert", Q_ARG(int, start), Q_ARG(QString, text));
    QMetaObject::invokeMethod(editor_, "deselect");
    editor_->setProperty("cursorPosition", int(value_.size() - following));
}

void ComposerText::replaceSelection(const QString& text)
{
    replace(read("selectionStart").toInt(), read("selectionEnd").toInt(), text);
}

void ComposerText::insertAfterSelection(const QString& text)
{
    const int end = read("selectionEnd").toInt();
    replace(end, end, text);
}

void ComposerText::pasteFromClipboard()
{
    if (editor_)
        QMetaObject::invokeMethod(editor_, "paste");
}

void ComposerText::focus()
{
    if (editor_ && editor_->isVisible())
        editor_->forceActiveFocus();
}

void ComposerText::readText()
{
    const auto text = read("text").toString();
    if (std::exchange(value_, text) != text)
        emit edited();
}

} // namespace jorvex
