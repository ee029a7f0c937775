/*
 * Adds a description and a public flag, on by default, to the shared draft and turns them into a
 * channel request.
 */
#pragma once

#include "features/chat/inbox/create/ConversationDraft.h"

namespace jorvex {

class CreateChannelState : public ConversationDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString description MEMBER description_ NOTIFY changed)
    Q_PROPERTY(bool isPublic MEMBER isPublic_ NOTIFY changed)

public:
    CreateChannelState() : ConversationDraft("crop_channel_avatar", "create_channel_failed") {}

private:
    Request request() const override
    {
        // The fields are captured by value and the state itself is not, because the upload may
        // outlast the page.
        return [name = name(), description = description_.trimmed(),
                isPublic = isPublic_](ChatListNotifier& chats, const QString& avatarUrl) {
            return chats.joining().createChannel(avatarUrl, description, isPublic, name);
        };
    }

    QString description_;
    bool isPublic_ = true;
};

} // namespace jorvex
