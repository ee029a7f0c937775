/*
 * Builds a group of a wanted size for trying out long member lists. The owner and the given
 * members join first, numbered made-up people fill the rest, and a system message then announces
 * the group.
 */
#include "tools/devserver/CrowdGroup.h"

#include "tools/devserver/Messaging.h"

#include <QUuid>

namespace jorvex::devserver {

Chat& addCrowdGroup(Backend& backend, const QString& name, const QString& ownerId,
                    const QStringList& memberIds, int size)
{
    auto& accounts = backend.accounts();
    auto& chat = backend.chats().add(ChatKind::group, name);
    chat.addMember(accounts.user(ownerId).uuid, Role::owner);
    for (const auto& id : memberIds)
        chat.addMember(accounts.user(id).uuid);
    // The bound is the member count, not the number: with size 5, an owner and one given member,
    // hiker001 to hiker003 join. If the group is already large enough, nobody is added.
    for (int number = 1; int(chat.members.size()) < size; ++number) {
        const auto username = QString("hiker%1").arg(number, 3, 10, QChar('0'));
        const auto* known = accounts.findByName(username);
        // People made up for an earlier group are reused. New ones get a random password that is
        // told to nobody.
        const auto& user =
            known ? *known
                  : accounts.addUser(username, QString("Hiker %1").arg(number, 3, 10, QChar('0')),
                                     QUuid::createUuid().toString());
        chat.addMember(user.uuid);
    }
    // The owner was added before anyone else, so the first member is the owner.
    postSystemMessage(backend, chat, chat.members.first().userId,
                      nameInChat(backend, chat, chat.members.first().userId) + " 创建了群聊");
    return chat;
}

} // namespace jorvex::devserver
