/*
 * Keeps the key as base64 text in one keyring entry, running QKeychain's signal-based jobs as
 * tasks that can be awaited.
 */
#include "core/secrets/platform/linux/DesktopKeyring.h"

#include "core/async/Await.h"

#include <QDBusConnection>
#include <qt6keychain/keychain.h>

namespace jorvex {

namespace {

constexpr auto service = "com.jvx.jorvex";
constexpr auto entry = "protected-storage-key";
/// Long enough to type the keyring's password.
constexpr Duration patience = 60s;

// The default is a failure, and it stands in both for a missing session bus and for a wait that
// ran out. read() then gives nothing and write() gives false.
struct Answer {
    QKeychain::Error error = QKeychain::NoBackendAvailable;
    QString text;
};

/// The job deletes itself when it ends, even if nobody waits any longer.
Task<Answer> run(std::unique_ptr<QKeychain::Job> job)
{
    if (!QDBusConnection::sessionBus().isConnected())
        co_return Answer{};
    const Completer<Answer> completer;
    // Connected before start(), so that the job cannot finish unheard and leave the caller waiting
    // for the whole deadline.
    QObject::connect(job.get(), &QKeychain::Job::finished, [completer](QKeychain::Job* ended) {
        const auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(ended);
        completer.complete({ended->error(), reader ? reader->textData() : QString()});
    });
    job->setKey(entry);
    job.release()->start();
    co_return (co_await withDeadline(patience, completer.task())).value_or(Answer{});
}

} // namespace

Task<std::optional<QByteArray>> DesktopKeyring::read()
{
    const auto answer = co_await run(std::make_unique<QKeychain::ReadPasswordJob>(service));
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        co_return std::nullopt;
    // An entry that was not found has empty text, which decodes to an empty array. That tells
    // KeySealer that the keyring works but holds no key yet.
    co_return QByteArray::fromBase64(answer.text.toLatin1());
}

Task<bool> DesktopKeyring::write(QByteArray key)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
    job->setTextData(key.toBase64());
    co_return (co_await run(std::move(job))).error == QKeychain::NoError;
}

} // namespace jorvex
