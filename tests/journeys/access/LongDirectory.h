#pragma once

#include "support/server/TestServer.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {

/// Gives Alice, a friend of Bob's, 1,200 more friends whose names begin with every letter, from "Aa0000" to
/// "Za1195", and tells the names of all her contacts in the order of the contacts tab: hers first, and Bob
/// after the names that begin with "Ba".
inline QStringList befriendAlphabet(TestServer& server)
{
    auto& contacts = server.backend().state<devserver::Contacts>();
    QList<QStringList> byLetter(26);
    for (int number = 0; number < 1'200; ++number) {
        auto& mate = server.addUser(QString("mate%1").arg(number));
        mate.nickname = QString("%1a%2").arg(QChar('A' + number % 26)).arg(number, 4, 10, QChar('0'));
        contacts.befriend(server.userId("alice"), mate.uuid);
        byLetter[number % 26].append(mate.nickname);
    }
    byLetter[0].prepend("Alice（我）");
    byLetter[1].append("Bob");
    QStringList directory;
    for (const auto& names : std::as_const(byLetter))
        directory += names;
    return directory;
}

} // namespace jorvex
