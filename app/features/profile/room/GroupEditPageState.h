#pragma once

#include "core/router/PageState.h"
#include "features/profile/room/RoomDetail.h"
#include "features/profile/room/RoomForm.h"
#include "features/profile/room/RoomSettings.h"

namespace jorvex {

/// Where the owner and the admins of a group or channel change it: the form that waits for the save, the
/// join and permission switches that are written at once, and dissolving the group. With "target" ("name",
/// "avatar" or "description") it edits that field alone. It is the page at "/group/edit/:chatId" and in the
/// home shell's editor panels.
class GroupEditPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId,embedded,target")
    QML_ELEMENT
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(QString target READ target CONSTANT)
    /// "loading", "failed", "denied" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool isChannel READ isChannel NOTIFY changed)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(jorvex::RoomForm* form READ form CONSTANT)
    Q_PROPERTY(jorvex::RoomSettings* settings READ settings CONSTANT)
    /// A write is under way: the page keeps its place.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit GroupEditPageState(QObject* parent = nullptr);

    QString chatId() const { return argument("chatId"); }
    bool embedded() const { return argument<bool>("embedded"); }
    QString target() const { return argument("target"); }
    QString status() const;
    bool isChannel() const { return form_->isChannel(); }
    bool isOwner() const { return room_ && room_->role() == ChatRole::owner; }
    QString title() const;
    RoomForm* form() const { return form_; }
    RoomSettings* settings() const { return settings_; }
    bool isBusy() const { return form_->isSaving() || settings_->isSaving(); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void save() { saveTask(); }
    Q_INVOKABLE void manageAdmins();
    Q_INVOKABLE void dissolve() { dissolveTask(); }

    Task<> saveTask();
    Task<> dissolveTask();

protected:
    void start() override;

private:
    RoomForm::Target formTarget() const;
    void adopt();

    RoomDetail* room_ = nullptr;
    RoomForm* form_;
    RoomSettings* settings_;
};

} // namespace jorvex
