#pragma once

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// The text being written. It lives in the view's editor, so every change can be undone there; an input
/// method's uncommitted text is no part of it.
class ComposerText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to a Composition")
    /// Whether there is more than white space.
    Q_PROPERTY(bool hasText READ hasText NOTIFY edited)

public:
    /// Takes the TextEdit that shows it.
    Q_INVOKABLE void attach(QQuickItem* editor);
    QQuickItem* editor() const { return editor_; }

    const QString& value() const { return value_; }
    bool hasText() const { return !QStringView(value_).trimmed().isEmpty(); }
    int cursor() const { return read("cursorPosition").toInt(); }
    bool isComposing() const { return !read("preeditText").toString().isEmpty(); }

    /// Each of these leaves the cursor after the new text.
    void replace(int start, int end, const QString& text);
    void set(const QString& text) { replace(0, int(value_.size()), text); }
    Q_INVOKABLE void replaceSelection(const QString& text);
    void insertAfterSelection(const QString& text);
    void pasteFromClipboard();
    void focus();

signals:
    void edited();
    void cursorMoved();

private slots:
    void readText();

private:
    QVariant read(const char* property) const { return editor_ ? editor_->property(property) : QVariant(); }

    QPointer<QQuickItem> editor_;
    QString value_;
};

} // namespace jorvex
