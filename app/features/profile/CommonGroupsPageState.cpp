/*
 * Pushes the conversation's chat address, with its name, avatar and kind as parameters for the
 * page.
 */
#include "features/profile/CommonGroupsPageState.h"

namespace jorvex {

void CommonGroupsPageState::open(const QString& id, const QString& name, bool isChannel,
                                 const QString& avatar)
{
    router().push(makeAddress(
        {"chat", id}, {{"name", name}, {"type", isChannel ? "channel" : "group"}, {"avatar", avatar}}));
}

} // namespace jorvex
