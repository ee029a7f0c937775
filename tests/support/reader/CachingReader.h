#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>

#include <optional>

class QDBusArgument;

namespace jorvex {

/// An object of an application on the accessibility bus, as a list of children names it.
struct ObjectReference {
    QString service;
    QString path;
};

/// The objects of a list of references, such as the answer to GetChildren carries.
QList<ObjectReference> objectReferences(const QDBusArgument& list);

/// A screen reader that keeps what it is told, as readers in everyday use do. It asks the registry for the
/// events that such a reader listens to, reads an object once, when it first needs it, and afterwards learns
/// of the object only from those events: a name from a name change, the children from children changed, the
/// states from state changes, and where the focus is from focus events. It never reads a kept object again.
class CachingReader : public QObject {
    Q_OBJECT

public:
    /// Listens on the accessibility bus, through the reader's own connection to it, to the application.
    CachingReader(QDBusConnection bus, QString application);
    ~CachingReader() override;

    /// The object that the last focus event named, and how many focus events came.
    QString focusedPath() const { return focused_; }
    int focusEvents() const { return focusEvents_; }

    /// What the reader would say of the object: its name as it is kept, read once when it was not. Of an
    /// object that has gone, whose path is no longer served, it says nothing and keeps nothing.
    QString name(const QString& path);
    /// The children of the object as they are kept, read once when they were not.
    QStringList children(const QString& path);
    /// The first word of the object's states as they are kept, read once when they were not.
    quint32 states(const QString& path);
    /// The names of every event that came, in order, for a message that tells what was missing.
    const QStringList& told() const { return told_; }
    /// Waits for the application's answer to a question asked now, and takes in every event that it sent
    /// before that answer, which came before it.
    void catchUp();

private slots:
    void propertyChanged(const QDBusMessage& event);
    void childrenChanged(const QDBusMessage& event);
    void stateChanged(const QDBusMessage& event);
    void focusChanged(const QDBusMessage& event);

private:
    struct Kept {
        std::optional<QString> name;
        std::optional<QStringList> children;
        std::optional<quint32> states;
    };

    QDBusMessage ask(const QString& path, const QString& interface, const QString& method,
                     const QVariantList& arguments = {}) const;
    /// None when the object has gone.
    std::optional<QStringList> readChildren(const QString& path) const;
    static bool isGone(const QDBusMessage& reply);
    void listen(const char* interface, const char* signal, const char* slot);
    void registerEvents(const char* method);

    QDBusConnection bus_;
    QString application_;
    QHash<QString, Kept> kept_;
    QString focused_;
    int focusEvents_ = 0;
    QStringList told_;
};

} // namespace jorvex
