#pragma once

#include <QColor>
#include <QQmlEngine>

namespace jorvex {

/// How a person's name, colour choice and membership decide their look.
class PersonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString initial(const QString& name);
    /// "yearly" or "quarterly" for the plans that get a ring; otherwise empty.
    Q_INVOKABLE static QString ringPlan(const QString& premiumType);
    /// "VIP", "SVIP", or empty for whoever is no member.
    Q_INVOKABLE static QString membershipMark(const QString& premiumType);
    /// No colour, one, or the two ends of a gradient, from a choice such as "bg:3,name:12".
    Q_INVOKABLE static QList<QColor> nameColors(const QString& nicknameColor);
    /// The colours a name may take, by their number in a choice: eight plain, then eight gradients.
    static const QList<QList<QColor>>& namePalette();
};

} // namespace jorvex
