// The client without its screens, as a process that the fault run can steer and kill. It takes one JSON
// command to a line from a local socket, and answers each with one line.
//
//     fault_client SOCKET USERNAME PASSWORD CHAT

#include "core/async/Await.h"
#include "core/async/UnderWay.h"
#include "core/services/storage/Repositories.h"
#include "core/services/wiring/SessionWiring.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"

#include <QLocalSocket>
#include <QTimer>

namespace jorvex {
namespace {

class Puppet : public QObject {
public:
    Task<> run(QStringList arguments)
    {
        auto& auth = authServiceProvider();
        while (auth.status() == AuthStatus::initial)
            co_await signalled(&auth, &AuthService::stateChanged);
        const bool restored = auth.isAuthenticated();
        if (!restored)
            co_await auth.login({arguments[2], arguments[3]}, SignInChoices{.autoSignIn = true});
        startMessageSync();
        chatListProvider().initialize();
        conversation_ = messageListProvider(arguments[4]);
        co_await conversation_->history().prepareForOpen();
        conversation_->history().initialize();

        control_.connectToServer(arguments[1]);
        connect(&control_, &QLocalSocket::disconnected, [] { std::_Exit(0); });
        for (;;) {
            while (!control_.canReadLine())
                co_await signalled(&control_, &QLocalSocket::readyRead);
            auto answer = co_await obey(Json::parse(control_.readLine()));
            answer["restored"] = restored;
            control_.write(toJsonBytes(answer) + '\n');
        }
    }

private:
    Task<QJsonObject> obey(Json command)
    {
        if (command.has("send")) {
            conversation_->sendTextMessage(command["send"].string());
            // A read waits for the writes before it: the text is accepted once it is on the disk.
            co_await messageRepositoryProvider().latestSeq(conversation_->chatId());
        }
        if (command.has("pass"))
            Clock::advance(Duration(command["pass"].integer()));
        if (command.has("resendFailed")) {
            for (const auto& row : QList(conversation_->rows())) {
                if (row.status == MessageStatus::failed)
                    conversation_->resendMessage(row.id);
            }
        }
        if (command.has("quiet")) {
            // Answers once every exchange, handshake and background job has ended, however long that takes.
            while (UnderWay::now() > 0)
                co_await delay(1ms);
        }
        if (command.has("scrollBack"))
            conversation_->history().loadMoreMessages();
        co_return command.has("report") ? co_await report() : QJsonObject();
    }

    Task<QJsonObject> report()
    {
        QJsonArray shown, sending, failed, stored;
        for (const auto& row : conversation_->rows())
            (row.status == MessageStatus::failed ? failed
             : row.isUnsent()                    ? sending
                                                 : shown)
                .prepend(row.content);
        for (;;) {
            const auto page = co_await messageRepositoryProvider().search("#", {conversation_->chatId()},
                                                                          int(stored.size()));
            if (page.isEmpty())
                break;
            for (const auto& record : page)
                stored.append(record.content);
        }
        co_return QJsonObject{{"shown", shown}, {"sending", sending}, {"failed", failed}, {"stored", stored}};
    }

    QLocalSocket control_;
    Lease<MessageListNotifier> conversation_;
};

} // namespace
} // namespace jorvex

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const jorvex::Container container;
    jorvex::sessionWiringProvider();
    jorvex::Puppet puppet;
    puppet.run(QGuiApplication::arguments());
    return QGuiApplication::exec();
}
