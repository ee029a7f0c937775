#pragma once

#include <QAccessible>
#include <QQmlEngine>

namespace jorvex {

/// Whether an accessibility client, such as a screen reader, listens now. What only such a client is told,
/// and costs work on every row of a long list, is worked out while one listens, and as soon as one comes.
class ReaderPresence : public QObject, QAccessible::ActivationObserver {
    Q_OBJECT
    QML_NAMED_ELEMENT(Reader)
    QML_SINGLETON
    Q_PROPERTY(bool listens READ listens NOTIFY listensChanged)

public:
    explicit ReaderPresence(QObject* parent = nullptr);
    ~ReaderPresence() override;

    bool listens() const { return listens_; }

signals:
    void listensChanged();

private:
    void accessibilityActiveChanged(bool active) override;

    bool listens_ = QAccessible::isActive();
};

} // namespace jorvex
