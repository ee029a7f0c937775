#pragma once

#include <QColor>
#include <QQmlEngine>

namespace jorvex {

/// The colours of a membership plan ("yearly", "quarterly") or of a state ("warning", "neutral"). Any other
/// type takes the default ones.
class PremiumThemeTokens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static bool isYearly(const QString& type) { return type == "yearly"; }
    Q_INVOKABLE static bool isPremium(const QString& type) { return isYearly(type) || type == "quarterly"; }
    Q_INVOKABLE static bool isSemanticState(const QString& type)
    {
        return type == "warning" || type == "neutral";
    }
    Q_INVOKABLE static bool hasThemedStyle(const QString& type)
    {
        return isPremium(type) || isSemanticState(type);
    }

    Q_INVOKABLE static QColor accent(const QString& type);
    Q_INVOKABLE static QColor glow(const QString& type);
    Q_INVOKABLE static QList<QColor> avatarRingGradient(const QString& type);
    Q_INVOKABLE static QList<QColor> inlineChipGradient(const QString& type);
};

} // namespace jorvex
