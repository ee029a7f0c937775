// A start of the program on a profile, as far as the claim of the profile goes: it claims the profile in the
// folder that it is given and says how that ended, a line each.
//
//     profile_claimant FOLDER
//
//     held                this process holds the profile; it ends when its input does
//     show requested      a later start asked the holder for its window
//     shown               the holder was asked to show its window; ends with status 0
//     not answering       the holder was reached but does not answer; ends with status 1
//     elsewhere           a program that this one cannot reach holds it; ends with status 1
//
// Its input ending ends a holder; a line "quit" on it makes it begin to quit, as the program does while a
// sign-out or a call holds its quit, and it ends once its input ends.

#include "core/services/storage/ProfileHolder.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using jorvex::ProfileHolder;
    const QCoreApplication application(argc, argv);
    std::unique_ptr<ProfileHolder> holder;
    switch (ProfileHolder::claim(QCoreApplication::arguments().value(1), holder)) {
    case ProfileHolder::Claim::held:
        break;
    case ProfileHolder::Claim::shownByItsHolder:
        say("shown");
        return 0;
    case ProfileHolder::Claim::notAnswering:
        say("not answering");
        return 1;
    case ProfileHolder::Claim::heldElsewhere:
        say("elsewhere");
        return 1;
    }
    QObject::connect(holder.get(), &ProfileHolder::showRequested, [] { say("show requested"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[64];
        const auto length = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (length <= 0)
            QCoreApplication::quit();
        else if (QByteArrayView(bytes, length).contains("quit")) {
            holder->letGo();
            say("quitting");
        }
    });
    say("held");
    return QCoreApplication::exec();
}
