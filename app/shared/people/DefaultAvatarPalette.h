#pragma once

#include <QColor>
#include <QQmlEngine>

namespace jorvex {

/// The gradients behind the initials of those who have no picture; the server may replace them.
class DefaultAvatarPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using Gradient = QList<QColor>;

    explicit DefaultAvatarPalette(QObject* parent = nullptr);

    const QString& text() const { return text_; }

    /// The built-in palette unless the text is 5 to 10 lines of "#rrggbb,#rrggbb".
    static QList<Gradient> parse(const QString& text);
    /// The same key gives the same colours on every device.
    Q_INVOKABLE static QList<QColor> colorsFor(const QString& paletteText, const QString& key);

signals:
    void textChanged();

private:
    QString text_;
};

} // namespace jorvex
