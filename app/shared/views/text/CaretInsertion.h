#pragma once

#include <QQmlEngine>
#include <QQuickItem>

namespace jorvex {

/// Puts what the emoji panel chose into a text field or area at its caret: "BACKSPACE" deletes the one
/// character a reader sees before the caret, however many code points it is made of; anything else replaces
/// the selection, and the caret lands after it. While an input method is composing, nothing changes, so its
/// uncommitted text stays as it is.
class CaretInsertion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr auto backspace = "BACKSPACE";

    Q_INVOKABLE static void apply(QQuickItem* editor, const QString& choice);
};

} // namespace jorvex
