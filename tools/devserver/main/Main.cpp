#include "tools/devserver/DevServer.h"
#include "tools/devserver/model/Meetings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLockFile>
#include <QStandardPaths>

#include <iostream>

namespace {

using namespace jorvex::devserver;

void print(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

Options readOptions(const QCoreApplication& application)
{
    Options options;
    const auto defaultFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCommandLineParser parser;
    parser.setApplicationDescription("Stands in for the Jorvex back end on this machine.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "The loopback port; 0 picks a free one.", "number", "8443"},
        {"data", "The folder that keeps the state and the certificate.", "folder", defaultFolder},
        {"reset", "Forgets the state and starts again from the demo data."},
        {"crypto-mode", "Message encryption: plain, compatible or strict.", "mode"},
        {"demo-password", "The password that new demo accounts get.", "text", options.demoPassword},
        {"media-server", "The media server's signalling address (ws://...), which calls go through.",
         "address"},
        {"media-folder", "Where the media server keeps its token secret and its room key.", "folder"},
    });
    parser.process(application);

    bool portIsValid = false;
    options.port = parser.value("port").toUShort(&portIsValid);
    if (!portIsValid)
        throw std::runtime_error("--port takes a number from 0 to 65535");
    options.cryptoMode = parser.value("crypto-mode");
    if (!QStringList{"", "plain", "compatible", "strict"}.contains(options.cryptoMode))
        throw std::runtime_error("--crypto-mode takes plain, compatible or strict");
    options.folder = QDir(parser.value("data")).absolutePath();
    options.reset = parser.isSet("reset");
    options.demoPassword = parser.value("demo-password");
    options.mediaServer = QUrl(parser.value("media-server"));
    options.mediaFolder = parser.value("media-folder");
    if (!options.mediaServer.isEmpty() && options.mediaFolder.isEmpty())
        throw std::runtime_error("--media-server needs --media-folder");
    options.persistent = true;
    options.demoData = true;
    return options;
}

int serve(const Options& options)
{
    QDir().mkpath(options.folder);
    QLockFile lock(options.folder + "/server.lock");
    lock.setStaleLockTime(0);
    if (!lock.tryLock())
        throw std::runtime_error("the data folder is not writable, or another server is using it");

    DevServer server(options);
    QObject::connect(&server.backend(), &Backend::smsSent, [](const QString& phone, const QString& code) {
        print(QString("SMS to %1: %2").arg(phone, code));
    });
    QObject::connect(
        &server.backend(), &Backend::qrCodeShown, [&](const QString& device, const QString& path) {
            print(QString("QR code on %1; to confirm it as alice: curl --cacert '%2' %3alice")
                      .arg(device.simplified(), server.certificateFile(), server.origin() + path));
        });
    QObject::connect(&server.backend(), &Backend::cashierWaiting,
                     [&](const QString& description, const QString& path) {
                         print(QString("Cashier for %1: %2").arg(description, server.origin() + path));
                     });
    print("Listening on " + server.origin());
    // The desktop starts no meeting; a member's phone would. GROUP is a group's id or name, LOGIN a member.
    const auto starter = server.origin() + "/start-meeting/" + server.backend().state<Meetings>().consoleKey;
    print("To start a meeting in a group: curl --cacert '" + server.certificateFile() + "' '" + starter +
          "/GROUP/LOGIN?type=voice&approval=1&title=TITLE' (each option may be left out), for example " +
          starter + "/Weekend%20Hike/alice");
    print("Certificate: " + server.certificateFile());
    print("Demo accounts (first password: " + options.demoPassword + "):");
    for (const auto& user : server.backend().accounts().users) {
        if (user.isDemo)
            print(QString("  %1  phone %2").arg(user.username, -6).arg(user.phone));
    }
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    try {
        return serve(readOptions(application));
    } catch (const std::exception& error) {
        std::cerr << "jorvex-devserver: " << error.what() << '\n';
        return 1;
    }
}
