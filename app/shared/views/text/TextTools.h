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
};

} // namespace jorvex
