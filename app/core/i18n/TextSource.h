#pragma once

#include <QQmlEngine>

namespace jorvex {

/// The interface language and the text table as the `Texts` singleton reads them.
class TextSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int language READ language NOTIFY languageChanged)

public:
    explicit TextSource(QObject* parent = nullptr);

    int language() const;
    Q_INVOKABLE QString lookUp(const QString& key, int language) const;

signals:
    void languageChanged();
};

} // namespace jorvex
