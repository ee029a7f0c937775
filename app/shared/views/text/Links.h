#pragma once

#include <QQmlEngine>

namespace jorvex {

/// Opens web links, and turns texts from outside into rich text that is safe to show.
class Links : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// Opens the link in the browser, or tells the user that it cannot be opened.
    Q_INVOKABLE static void openLink(const QString& text);
    /// Ignores whatever does not begin like a web link.
    Q_INVOKABLE static void openIfWebLink(const QString& text);

    /// The escaped text with its links as anchors to their percent-encoded selves; empty when it has none.
    Q_INVOKABLE static QString markup(const QString& text);
    /// The same for a text whose links stay plain.
    Q_INVOKABLE static QString plainMarkup(const QString& text);
    Q_INVOKABLE static QString hostOf(const QString& link) { return QUrl(link).host(); }
    Q_INVOKABLE static QString markdownAsHtml(const QString& markdown, bool dark);
};

} // namespace jorvex
