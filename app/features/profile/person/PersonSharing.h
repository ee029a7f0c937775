#pragma once

#include "core/async/Task.h"
#include "core/services/api/MessageContent.h"

#include <QObject>

namespace jorvex {

/// What a person's profile shares of them: the text to copy and the card to send, built from what the
/// person shows everyone and never from the viewer's remark for them.
struct SharedPerson {
    ContactCardInfo card;
    /// Their display name as the profile shows it, for the "sent" message.
    QString shownName;
    QString cloudId;
    QString cloudIdLine;
    /// The seed of the avatar's colour.
    QString seed;
};

/// The "share contact" sheet: copy the person's details, or send their card to a friend.
class PersonSharing : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Task<> share(SharedPerson person);
    /// Sends the card into the private chat with this friend, which is opened if need be.
    Task<bool> sendCard(SharedPerson person, QString friendKey, QString friendName,
                        QString friendAvatar = {});
};

} // namespace jorvex
