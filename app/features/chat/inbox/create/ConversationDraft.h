#pragma once

#include "core/router/PageState.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {

/// What creating a group and creating a channel share: the name, the picture, and the way from the create
/// button to the open conversation.
class ConversationDraft : public PageState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It is the base of the two create pages' states")
    Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
    /// The local file of the cropped picture.
    Q_PROPERTY(QString avatarPath MEMBER avatarPath_ NOTIFY changed)
    Q_PROPERTY(QString cropTitle READ cropTitle NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool creating MEMBER creating_ NOTIFY changed)

public:
    /// Asks the server for the conversation, given the address of its picture. It may run after the page has
    /// gone, so it holds its own copy of everything.
    using Request = std::function<Task<ChatRef>(ChatListNotifier&, const QString& avatarUrl)>;

    QString cropTitle() const;
    virtual bool canCreate() const { return !name().isEmpty(); }

    Q_INVOKABLE void pickAvatar() { pickAndCropAvatar(); }
    Q_INVOKABLE void create() { createAndOpen(); }

protected:
    /// Both are keys of the text table.
    ConversationDraft(QString cropTitleKey, QString failureKey);

    QString name() const { return name_.trimmed(); }
    virtual Request request() const = 0;

private:
    Task<> pickAndCropAvatar();
    Task<> createAndOpen();

    const QString cropTitleKey_;
    const QString failureKey_;
    QString name_;
    QString avatarPath_;
    bool creating_ = false;
};

} // namespace jorvex
