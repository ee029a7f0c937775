#pragma once

#include "Injection.h"
#include "core/utils/Json.h"
#include "support/server/ServerTest.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

namespace jorvex {

/// One client, in a process of its own. Like the program, it holds its profile: a second client on the same
/// folder does not start.
class Client {
public:
    Client(const QString& folder, const QStringList& account)
    {
        control_.listen(folder + ".socket");
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("JORVEX_PROFILE_DIR", folder);
        process_.setProcessEnvironment(environment);
        process_.setProgram(QCoreApplication::applicationDirPath() + "/fault_client");
        process_.setArguments(QStringList(control_.fullServerName()) + account);
        process_.setStandardErrorFile(folder + ".log", QIODevice::Append);
        logFile_ = folder + ".log";
        start();
    }
    ~Client() { kill(); }

    void start()
    {
        process_.start();
        if (!waitUntil(
                [&] { return control_.hasPendingConnections() || process_.state() == QProcess::NotRunning; },
                60s) ||
            !control_.hasPendingConnections())
            giveUp("did not start");
        socket_ = control_.nextPendingConnection();
    }

    /// Starts it again with other arguments; without a username it stays signed out.
    void startWith(const QStringList& account)
    {
        process_.setArguments(QStringList(control_.fullServerName()) + account);
        start();
    }

    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

    /// Waits until the process has ended on its own, and tells whether a signal ended it.
    bool endsBySignal()
    {
        waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 60s);
        return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::CrashExit;
    }

    /// Waits until the process has ended on its own, and tells whether it exited without a signal.
    bool exitsNormally()
    {
        waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 60s);
        return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit;
    }

    Json tell(const QJsonObject& command)
    {
        socket_->write(toJsonBytes(command) + '\n');
        waitUntil([&] { return socket_->canReadLine() || process_.state() == QProcess::NotRunning; }, 60s);
        if (!socket_->canReadLine())
            giveUp("does not answer");
        return Json::parse(socket_->readLine());
    }

    /// Sends a command whose answer may never come, for it ends the process.
    void order(const QJsonObject& command)
    {
        socket_->write(toJsonBytes(command) + '\n');
        socket_->flush();
    }

    Json report() { return tell({{"report", true}}); }

    QByteArray log() const
    {
        QFile file(logFile_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList accepted;

private:
    [[noreturn]] void giveUp(const std::string& what) const
    {
        const auto ending = process_.state() != QProcess::NotRunning ? QString("still running")
                            : process_.exitStatus() == QProcess::CrashExit
                                ? QString("crashed")
                                : QString("exited with %1").arg(process_.exitCode());
        throw std::runtime_error("A client " + what + " (" + ending.toStdString() + "):\n" +
                                 log().right(6000).toStdString());
    }

    QLocalServer control_;
    QLocalSocket* socket_ = nullptr;
    QProcess process_;
    QString logFile_;
};

/// Alice and bob, each in a client of their own, with a private chat.
class TwoClients : public ServerTest, protected FaultSeed {
protected:
    /// Each client signs its user in and opens the chat; given a PIN, it can also pay the other.
    explicit TwoClients(const QString& pin = {})
        : alice(scratchPath("alice"), argumentsOf("alice", "bob", pin)),
          bob(scratchPath("bob"), argumentsOf("bob", "alice", pin))
    {
    }

    void TearDown() override
    {
        for (const auto* client : clients) {
            if (HasFailure())
                std::cerr << "The end of a client's log:\n" << client->log().right(5000).toStdString();
        }
    }

    void pass(Duration time)
    {
        Clock::advance(time);
        for (auto* client : clients)
            client->tell({{"pass", qint64(time.count())}});
    }

    void inject(const char* target, unsigned fault) { jorvex::inject(server, random, target, fault); }

    /// Signs the client's user out, and that user in. A sign-in that meets a connection that the faults put
    /// out of step fails, and says so; the user tries again.
    void signIn(Client& client, const QString& username)
    {
        bool signedIn = false;
        for (int attempt = 0; attempt < 3 && !signedIn; ++attempt)
            signedIn =
                client.tell({{"signIn", username}, {"password", server.password()}})["signedIn"].boolean();
        ASSERT_TRUE(signedIn) << username.toStdString();
    }

    /// Kills alice's process and starts it again on the same profile, with the faults cleared so that she
    /// can come back.
    void killAndRestartAlice()
    {
        alice.kill();
        server.faults().clear();
        alice.start();
        ASSERT_TRUE(alice.tell({})["restored"].boolean()) << "the kill cost the session";
    }

    QStringList argumentsOf(const QString& user, const QString& peer, const QString& pin)
    {
        QStringList arguments{user, server.password(), chatId};
        if (!pin.isEmpty())
            arguments << pin << server.userId(peer);
        return arguments;
    }

    const QString chatId = server.as("alice").chatWith("bob");
    Client alice;
    Client bob;
    const std::array<Client*, 2> clients{&alice, &bob};
};

} // namespace jorvex
