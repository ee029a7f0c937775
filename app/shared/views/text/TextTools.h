#pragma once

#include <QQmlEngine>

namespace jorvex {

/// Text helpers for views.
class TextTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Characters as a reader counts them.
    Q_INVOKABLE static int count(const QString& text);
    Q_INVOKABLE static QString first(const QString& text, int count);
    Q_INVOKABLE static void copy(const QString& text);
    /// The parts that are not blank, one after another as a reader says them in the language (an
    /// `AppLanguage`): "Bob, Lake walk, 09:05" or "Bob，Lake walk，09:05".
    Q_INVOKABLE static QString spoken(const QStringList& parts, int language);
};

} // namespace jorvex
