#pragma once

#include "core/async/Task.h"
#include "core/services/api/Chat.h"

#include <QObject>
#include <QQmlEngine>

namespace jorvex {

/// The fields of a group or channel that wait for the save: name, description, photo, public ID and, for a
/// channel, whether it is public. It keeps the chat as the page first loaded it, so that what the user typed
/// is not overwritten by a reload, and writes only what differs from it.
class RoomForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Forms belong to the edit page")
    Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
    Q_PROPERTY(QString description MEMBER description_ NOTIFY changed)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY changed)
    /// The saved ID, which the copy button offers while the field shows it.
    Q_PROPERTY(QString savedUsername READ savedUsername NOTIFY changed)
    Q_PROPERTY(bool isPublic MEMBER isPublic_ NOTIFY changed)
    /// The photo as it will be after the save; empty for none.
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    enum class Target { form, name, avatar, description };

    RoomForm(std::function<QString()> chatId, std::function<bool()> busy, QObject* parent);

    void load(const Chat& chat);
    bool isLoaded() const { return chat_.has_value(); }
    bool isChannel() const { return chat_ && chat_->type == ChatType::channel; }

    const QString& username() const { return username_; }
    void setUsername(const QString& typed);
    QString usernameError() const;
    QString savedUsername() const { return chat_ ? chat_->username : QString(); }
    QString avatar() const;
    bool isDirty() const;
    bool isSaving() const { return saving_; }

    /// The sheet of photo choices, or a choice of it: "gallery", or "clear" to save without a photo.
    Q_INVOKABLE void changeAvatar() { chooseAvatar(); }
    Q_INVOKABLE void applyAvatarChoice(const QString& code) { applyAvatar(code); }
    Q_INVOKABLE void copyUsername() const;

    Task<> chooseAvatar();
    Task<> applyAvatar(QString code);
    /// Tells whether the page may close: saved, or nothing to save.
    Task<bool> save(Target target);

signals:
    void changed();

private:
    ChatUpdate update(Target target) const;
    void showSaved(const ChatUpdate& update);

    std::function<QString()> chatId_;
    std::function<bool()> busy_;
    std::optional<Chat> chat_;
    QString name_;
    QString description_;
    QString username_;
    bool isPublic_ = false;
    /// None unchanged, empty to remove the photo.
    std::optional<QString> pendingAvatar_;
    bool saving_ = false;
};

} // namespace jorvex
