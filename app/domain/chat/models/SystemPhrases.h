#pragma once

#include <QString>

/// The lines that both shapes of system message can come to, in the interface language.
namespace jorvex::systemPhrases {

QString emptyMessage();
QString redPacketClaimed(const QString& name);
QString transferReceived(const QString& name);
QString transferReturned(const QString& name);
// The reader's own claim, receipt, return and new chat, which the server tells in the third person.
QString ownRedPacketClaim();
QString ownTransferReceipt();
QString ownTransferReturn();
QString ownChatCreated(bool isGroup);

QString contactAdded(const QString& adder, const QString& target);

QString meetingLabel(bool isVoice);
/// The line followed by a meeting's title, if it has one.
QString withTitle(const QString& line, const QString& title);
QString meetingStarted(const QString& host, const QString& label);
/// `you` is the Chinese pronoun, which the server writes in two forms.
QString meetingInvite(const QString& inviter, const QString& label, const QString& you = "您");
QString meetingRenamed(const QString& name);
/// Names the title, or else a known reason.
QString meetingEnded(const QString& label, const QString& reason, const QString& title);

} // namespace jorvex::systemPhrases
