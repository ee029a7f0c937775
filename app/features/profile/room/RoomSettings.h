#pragma once

#include "core/async/Task.h"
#include "core/services/api/Chat.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace jorvex {

/// The switches of a group or channel that are written the moment they flip, one value a request. A switch
/// moves at once, and is kept only when the chat that the server sends back carries the new value; else it
/// springs back and says so. Values are those of the wire: "can_send_message" true lets members write.
class RoomSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Settings belong to the edit page")
    /// By wire key; a key the chat lacks is missing.
    Q_PROPERTY(QVariantMap values READ values NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    /// `busy` tells whether another write of the page is under way, during which none starts.
    RoomSettings(std::function<QString()> chatId, std::function<bool()> busy, QObject* parent);

    const QVariantMap& values() const { return values_; }
    bool isSaving() const { return saving_; }

    /// Takes the values of the chat as the page first loaded it.
    void load(const Chat& chat);
    Q_INVOKABLE void set(const QString& key, bool value) { write(key, value); }
    Task<> write(QString key, bool value);

signals:
    void changed();

private:
    std::function<QString()> chatId_;
    std::function<bool()> busy_;
    QVariantMap values_;
    bool saving_ = false;
};

} // namespace jorvex
