// The client without its screens, as a process that the fault run can steer and kill. It takes one JSON
// command to a line from a local socket, and answers each with one line.
//
//     fault_client SOCKET USERNAME PASSWORD CHAT [PIN PEER]
//
// With a PIN and the peer's id it also pays the peer: a debit starts at once, and "outcomes" tells what
// became of the debits so far, as their user would be told. "broadcast" sends a picture to many friends, or
// resumes the batch that the account has kept, and "signIn" changes the account in the middle of anything.
// "post" and "comment" write to the timeline under a request id, and "writes" tells what became of them.
// "assistantSend" sends a file to the user's own devices and "assistantFetch" downloads one, as the file
// assistant's page does; "assistant" tells what became of them, and "assistantList" what the page lists.
// "window" shows the application's own window, as the host does, and tells where it settled; "store" writes
// that many messages of the chat into the local store, "device" tells the device's id, and "dieAtSignIn" has
// the process killed by SIGKILL as soon as the window has drawn the sign-in page, which "signOut" leads to as
// the settings' sign-out does (with "inBackground", the next commands do not wait for it). "endAt" ends the
// process at a step of the sign-out ("leave", "pushToken" or "wipe"), and "end" ends it at once; "location"
// tells where the window is: "by" "kill" with SIGKILL, or "close" by closing the window as its user would.
// Without a username the client starts signed out, and stays so. Like the program, it holds its profile, and
// a start on a profile that another holds ends at once with status 3.

#include "AssistantPage.h"
#include "Broadcasts.h"
#include "bootstrap/JorvexApp.h"
#include "core/async/Await.h"
#include "core/async/UnderWay.h"
#include "core/services/storage/ProfileHolder.h"
#include "core/services/storage/Repositories.h"
#include "core/services/wiring/SessionWiring.h"
#include "core/utils/Directories.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "domain/moments/MomentNotifier.h"
#include "domain/wallet/WalletNotifier.h"
#include "host/channels/NativeChannels.h"
#include "support/host/Host.h"

#include <QLocalSocket>
#include <QTimer>

#include <csignal>

namespace jorvex {
namespace {

/// Whether the item or one within it of that name is showing.
bool showsItem(const QQuickItem* item, const QString& name)
{
    if (!item->isVisible() || item->opacity() == 0)
        return false;
    if (item->objectName() == name)
        return true;
    return std::ranges::any_of(item->childItems(),
                               [&](const QQuickItem* child) { return showsItem(child, name); });
}

class Puppet : public QObject {
public:
    Task<> run(QStringList arguments)
    {
        auto& auth = authServiceProvider();
        while (auth.status() == AuthStatus::initial)
            co_await signalled(&auth, &AuthService::stateChanged);
        const bool restored = auth.isAuthenticated();
        if (!restored && !arguments[2].isEmpty())
            co_await auth.login({arguments[2], arguments[3]}, SignInChoices{.autoSignIn = true});
        chatId_ = arguments[4];
        if (auth.isAuthenticated())
            co_await openAccount();
        if (arguments.size() > 6) {
            pin_ = arguments[5];
            peer_ = arguments[6];
        }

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
    /// What the window would open for the account signed in: its message sync, the inbox, the chat and the
    /// file assistant's page.
    Task<> openAccount()
    {
        startMessageSync();
        chatListProvider().initialize();
        conversation_ = messageListProvider(chatId_);
        co_await conversation_->history().prepareForOpen();
        conversation_->history().initialize();
        assistant_ = std::make_unique<AssistantPage>();
    }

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
        if (command.has("debit"))
            debit(command["debit"].string(), command["cents"].integer());
        if (command.has("check"))
            check(command["check"].string());
        if (command.has("dismiss")) {
            auto& wallet = walletNotifierProvider();
            wallet.dismissDebit(wallet.state().wallet->id, command["dismiss"].string());
        }
        if (command.has("signIn")) {
            broadcasts_.forget();
            assistant_.reset();
            conversation_ = {};
            co_await authServiceProvider().logout();
            const auto signedIn = co_await authServiceProvider().login(
                {command["signIn"].string(), command["password"].string()},
                SignInChoices{.autoSignIn = true});
            co_await openAccount();
            co_return QJsonObject{{"signedIn", signedIn.isSuccess()},
                                  {"account", authServiceProvider().userId()}};
        }
        if (command.has("store"))
            co_await store(int(command["store"].integer()));
        if (command.has("device"))
            co_return QJsonObject{{"device", deviceServiceProvider().getDeviceId()}};
        if (command.has("signOut")) {
            auto signedOut = authServiceProvider().signOutDevice();
            // Else the commands that follow wait for it.
            if (!command["inBackground"].isTrue())
                co_await signedOut;
        }
        if (command.has("window"))
            co_return QJsonObject{{"location", co_await showWindow()}};
        if (command.has("dieAtSignIn"))
            connect(window_.get(), &QQuickWindow::frameSwapped, this, &Puppet::dieAtSignIn,
                    Qt::QueuedConnection);
        if (command.has("location"))
            co_return QJsonObject{{"location", appRouterProvider().location()}};
        if (command.has("endAt"))
            endAt(command["endAt"].string(), command["by"].string());
        if (command.has("end"))
            end(command["end"].string());
        if (command.has("storeOpen"))
            co_return QJsonObject{{"storeOpen", co_await databaseServiceProvider().isOpen()}};
        if (command.has("broadcast"))
            broadcasts_.run(command["broadcast"].string(), command["to"].strings());
        if (command.has("post"))
            post(command["post"].string(), command["requestId"].string());
        if (command.has("comment"))
            comment(command["on"].string(), command["comment"].string(), command["requestId"].string());
        if (command.has("assistantSend"))
            assistant_->send(command["assistantSend"].string(), command["name"].string());
        if (command.has("assistantFetch"))
            assistant_->fetch(command["assistantFetch"].integer(), command["name"].string(),
                              command["size"].integer());
        if (command.has("assistant"))
            co_return assistant_->report();
        if (command.has("assistantList"))
            co_return co_await assistant_->list();
        if (command.has("writes"))
            co_return QJsonObject{{"writes", writes_}};
        if (command.has("broadcasts"))
            co_return co_await broadcasts_.report();
        if (command.has("outcomes")) {
            // After a restart the wallet, under whose id the receipts lie, is not known yet.
            if (!walletNotifierProvider().state().wallet)
                co_await walletNotifierProvider().loadWallet(true);
            QJsonArray pending;
            if (const auto& wallet = walletNotifierProvider().state().wallet)
                pending = QJsonArray::fromStringList(walletNotifierProvider().pendingDebits(wallet->id));
            co_return QJsonObject{{"outcomes", outcomes_}, {"checks", checks_}, {"pending", pending}};
        }
        co_return command.has("report") ? co_await report() : QJsonObject();
    }

    /// One transfer to the peer. Its outcome: "done", "unconfirmed" (its receipt stays), "held" (another
    /// receipt kept it back, unsent) or "refused" (a certain refusal, or nothing sent).
    Task<> debit(QString requestId, qint64 cents)
    {
        outcomes_.remove(requestId);
        auto& wallet = walletNotifierProvider();
        if (!wallet.state().wallet)
            co_await wallet.loadWallet(true);
        const auto record = co_await wallet.transfer({chatId_, peer_, std::nullopt, Money::fromCents(cents)},
                                                     pin_, requestId);
        const auto walletId = wallet.state().wallet ? wallet.state().wallet->id : 0;
        if (record)
            outcomes_[requestId] = "done";
        else if (wallet.pendingDebits(walletId).contains(requestId))
            outcomes_[requestId] = "unconfirmed";
        else if (wallet.state().error == WalletNotifier::checkReceiptText())
            outcomes_[requestId] = "held";
        else
            outcomes_[requestId] = "refused: " + wallet.state().error.value_or(QString());
    }

    /// Shows the window, and yields the address at which it settles, once it has left the splash and the
    /// connections that its start renews are up again.
    Task<QString> showWindow()
    {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(1100, 720);
        channels_ = std::make_unique<host::NativeChannels>(*window_, messenger_, hostDataFolder());
        app_ = std::make_unique<JorvexApp>(channel::Embedding{*window_, messenger_});
        window_->show();
        while (appRouterProvider().location().isEmpty() || appRouterProvider().location() == "/")
            co_await delay(20ms);
        // The window's start renews the token, and the socket reconnects with the new one: a frame sent
        // meanwhile would be lost.
        auto& socket = webSocketServiceProvider();
        while (UnderWay::now() > 0 || (authServiceProvider().isAuthenticated() && !socket.isConnected()))
            co_await delay(5ms);
        co_return appRouterProvider().location();
    }

    /// Called after each frame has reached the screen: the first frame that certainly shows the sign-in
    /// form is the last.
    void dieAtSignIn()
    {
        if (signInDrawn_) {
            std::fputs("Killed at the sign-in page\n", stderr);
            std::raise(SIGKILL);
        }
        // What the last frame drew was there when it began.
        signInDrawn_ =
            appRouterProvider().location() == "/login" && showsItem(window_->contentItem(), "username");
        if (signInDrawn_)
            window_->update();
    }

    void endAt(const QString& step, const QString& by)
    {
        auto& auth = authServiceProvider();
        if (step == "leave") {
            auto& hook = auth.hooks().leaveBeforeEnd;
            hook = [this, by, leave = hook] {
                end(by);
                return leave();
            };
        } else if (step == "pushToken") {
            auto& hook = auth.hooks().clearPushToken;
            hook = [this, by, clear = hook] {
                end(by);
                return clear();
            };
        } else if (step == "wipe") {
            // After the wiring's own handler, which has asked the store for the wipe.
            connect(&auth, &AuthService::sessionEnded, this, [this, by](SessionEnd reason) {
                if (reason == SessionEnd::signedOut)
                    end(by);
            });
        }
    }

    void end(const QString& by)
    {
        std::fprintf(stderr, "Ended by %s\n", qPrintable(by));
        if (by == "kill")
            std::raise(SIGKILL);
        window_->close();
    }

    /// Messages of the chat, as its history would have written them, each with its number in its text.
    Task<> store(int count)
    {
        QList<MessageModel> history;
        const auto start = Clock::now().addDays(-30);
        for (int number = 1; number <= count; ++number) {
            history.append({.id = "stored-" + QString::number(number),
                            .chatId = chatId_,
                            .seq = number,
                            .status = MsgStatus::sent,
                            .content = "stored on this device #" + QString::number(number),
                            .createdAt = start.addSecs(number)});
        }
        co_await messageRepositoryProvider().putAll(history);
    }

    /// A post's outcome: "done", "inReview", "refused" or "unconfirmed".
    Task<> post(QString text, QString requestId)
    {
        writes_.remove(requestId);
        static constexpr std::array names{"done", "inReview", "refused", "unconfirmed"};
        const auto written = co_await momentProvider().publish({.content = text}, requestId);
        writes_[requestId] = names[size_t(written)];
    }

    /// A comment's outcome: "done", or "failed" with no telling whether it arrived.
    Task<> comment(QString momentId, QString text, QString requestId)
    {
        writes_.remove(requestId);
        const auto written = co_await momentProvider().addComment(momentId, text, requestId);
        writes_[requestId] = written ? "done" : "failed";
    }

    Task<> check(QString requestId)
    {
        checks_.remove(requestId);
        checks_[requestId] =
            co_await walletNotifierProvider().isDebitConfirmed(requestId) ? "debited" : "open";
    }

    Task<QJsonObject> report()
    {
        QJsonArray shown, sending, failed, stored;
        for (const auto& row : conversation_->rows())
            (row.status == MessageStatus::failed ? failed
             : row.isUnsent()                    ? sending
                                                 : shown)
                .prepend(row.content);
        for (std::optional<SearchCursor> from = SearchCursor{}; from;) {
            const auto page =
                co_await messageRepositoryProvider().search("#", {conversation_->chatId()}, *from);
            for (const auto& record : page.messages)
                stored.append(record.content);
            from = page.next;
        }
        co_return QJsonObject{{"shown", shown}, {"sending", sending}, {"failed", failed}, {"stored", stored}};
    }

    QLocalSocket control_;
    channel::Messenger messenger_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<host::NativeChannels> channels_;
    std::unique_ptr<JorvexApp> app_;
    bool signInDrawn_ = false;
    Broadcasts broadcasts_;
    /// Opened for each account that signs in, and closed before it signs out.
    std::unique_ptr<AssistantPage> assistant_;
    Lease<MessageListNotifier> conversation_;
    /// Kept apart from the conversation, which goes with its account.
    QString chatId_;
    QString pin_;
    QString peer_;
    QJsonObject outcomes_;
    QJsonObject checks_;
    QJsonObject writes_;
};

} // namespace
} // namespace jorvex

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    // As the program's start does, before anything of the profile is read or written.
    std::unique_ptr<jorvex::ProfileHolder> profile;
    if (jorvex::ProfileHolder::claim(jorvex::appSupportDirectory(), profile) !=
        jorvex::ProfileHolder::Claim::held) {
        std::fputs("Another program holds the profile\n", stderr);
        return 3;
    }
    const jorvex::Container container;
    jorvex::sessionWiringProvider();
    jorvex::Puppet puppet;
    puppet.run(QGuiApplication::arguments());
    return QGuiApplication::exec();
}
