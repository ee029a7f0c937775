// Another process of this program on the same profile: it opens the protected storage in the folder that it
// is given, with the key in the folder beside it, and does what each line of its input says.
//
//     secret_store_peer FOLDER
//
//     read KEY            answers the value, or "(none)"
//     write KEY VALUE     answers "ok", or "failed" and why
//     remove KEY          the same
//     hold KEY VALUE      writes the entry as the store does, but stops between reading the file and
//                         writing it back: it answers "held", and writes once another process waits for the
//                         lock ("wrote while another waited") or once it reads "go" ("wrote when told")

#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/SecretStore.h"
#include "core/secrets/platform/linux/KeySealer.h"
#include "core/utils/Json.h"
#include "core/utils/ProfileLock.h"
#include "support/process/HelperProgram.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace jorvex;

/// Lines of the input, read straight from it so that a wait for it sees all that has not been read.
class Input {
public:
    bool hasLine() const { return pending_.contains('\n'); }
    std::optional<QString> line()
    {
        char bytes[256];
        while (!hasLine()) {
            const auto length = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (length <= 0)
                return std::nullopt;
            pending_.append(bytes, length);
        }
        const auto end = pending_.indexOf('\n');
        const auto line = QString::fromUtf8(pending_.first(end));
        pending_.remove(0, end + 1);
        return line;
    }

private:
    QByteArray pending_;
};

Input input;

void answer(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

/// Waits until another process opens the lock file, as one that waits for the lock does, or until the
/// input says "go".
QString writeWhenAnotherWaits(const QString& folder)
{
    const int events = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(events, QFile::encodeName(folder).constData(), IN_OPEN);
    answer("held");
    QString outcome;
    while (outcome.isEmpty() && !input.hasLine()) {
        pollfd sources[] = {{events, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(sources, 2, -1) < 0)
            break;
        if (sources[0].revents & POLLIN) {
            alignas(inotify_event) char buffer[4096];
            const auto length = ::read(events, buffer, sizeof buffer);
            for (auto* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && QByteArray(event->name) == "secrets.bin.lock")
                    outcome = "wrote while another waited";
                at += sizeof(inotify_event) + event->len;
            }
        }
        if (sources[1].revents & (POLLIN | POLLHUP))
            break;
    }
    ::close(events);
    if (outcome.isEmpty()) {
        input.line(); // "go"
        outcome = "wrote when told";
    }
    return outcome;
}

/// What a process of this program does under the lock, but with a pause between the reading and the writing.
QString holdAndWrite(const QString& folder, const QString& key, const QString& value)
{
    const auto file = folder + "/secrets.bin";
    KeySealer sealer(folder + "/secrets.key", nullptr);
    awaitInLoop(sealer.unlock(true));
    ProfileLock lock(file + ".lock");
    if (!lock.lock())
        return "failed: no lock";
    const auto sealed = readOwnerOnlyFile(file);
    auto entries = Json::tryParse(sealer.unseal(sealed.value_or(QByteArray())).value_or("{}"))->object();
    entries.insert(key, value);
    const auto outcome = writeWhenAnotherWaits(folder);
    writeOwnerOnlyFile(file, *sealer.seal(toJsonBytes(entries)));
    return outcome;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const auto arguments = helperArguments(argc, argv, 1);
    if (!arguments)
        return 2;
    const auto& folder = arguments->folder;
    const auto store = profileSecretStore(folder);
    while (const auto line = input.line()) {
        const auto words = line->split(' ');
        const auto command = words.value(0);
        const auto key = words.value(1);
        const auto value = words.mid(2).join(' ');
        try {
            if (command == "read")
                answer(awaitInLoop(store->read(key)).value_or("(none)"));
            else if (command == "write" || command == "remove") {
                awaitInLoop(command == "write" ? store->write(key, value) : store->remove(key));
                answer("ok");
            } else if (command == "hold")
                answer(holdAndWrite(folder, key, value));
        } catch (const std::exception& error) {
            answer(QString("failed: ") + error.what());
        }
    }
    return 0;
}
