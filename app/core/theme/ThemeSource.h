#pragma once

#include <QColor>
#include <QFont>
#include <QQmlEngine>

namespace jorvex {

/// What the `Theme` singleton needs of the application.
class ThemeSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    /// False while the window is minimised or hidden; no endless animation runs then.
    Q_PROPERTY(bool awake READ isAwake NOTIFY awakeChanged)
    /// Texts stand still for whoever reads them with assistive technology.
    Q_PROPERTY(bool reducedMotion READ prefersReducedMotion NOTIFY awakeChanged)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)

public:
    explicit ThemeSource(QObject* parent = nullptr);

    bool isDark() const;
    bool isAwake() const;
    static bool prefersReducedMotion();
    static QString iconFont();

    Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, qreal share) const;
    Q_INVOKABLE QColor fade(QColor color, qreal opacity) const;
    /// The application's font for a text editor, which would otherwise take the platform's and so lose the
    /// colour emoji and the Chinese letter forms.
    Q_INVOKABLE static QFont editorFont(int pixelSize);
    /// The text that draws the named icon in the icon font. A name that the font lacks is logged as a defect.
    Q_INVOKABLE static QString iconText(const QString& name);

signals:
    void darkChanged();
    void awakeChanged();
};

} // namespace jorvex
