#pragma once

#include "tools/devserver/Routes.h"
#include "tools/devserver/http/Listener.h"

namespace jorvex::devserver {

struct Options {
    /// Holds the certificate, the state and the uploaded files.
    QString folder;
    /// 0 picks a free port.
    quint16 port = 0;
    /// Writes every change to the folder before answering.
    bool persistent = false;
    /// Forgets what the folder holds, except the certificate.
    bool reset = false;
    /// A new state has demo chats and the like, and not just the demo users.
    bool demoData = false;
    QString demoPassword = QStringLiteral("jorvex123");
    /// "plain", "compatible" or "strict"; empty keeps the mode of the stored state.
    QString cryptoMode;
    /// The media server that calls go through (ws://…), and the folder where it left its token secret and
    /// its room key; without them calls have no media.
    QUrl mediaServer;
    QString mediaFolder;
};

/// Stands in for the back-end service: its REST interface and its event socket on one loopback port. It
/// knows the users alice, bob and carol from the start.
class DevServer : public QObject {
    Q_OBJECT

public:
    /// Listens at once; throws when the port or the folder cannot be used.
    explicit DevServer(const Options& options);

    const Options& options() const { return options_; }
    QString origin() const;
    /// The certificate that clients must trust.
    QString certificateFile() const { return options_.folder + "/certificate.pem"; }

    Backend& backend() { return backend_; }
    Routes& routes() { return routes_; }
    void addDemoData();

    /// Cuts every connection and refuses new ones until goOnline().
    void goOffline();
    void goOnline() { listener_.resume(); }

signals:
    /// The frame as read, and as written.
    void frameReceived(const QString& userId, const QJsonObject& frame, const QString& text);

protected:
    /// Sees every request first. An override may serve it in its own way, and tells whether it did.
    virtual bool intercept(const HttpRequest&, const Responder&,
                           const std::function<Response()>& /*endpoint*/)
    {
        return false;
    }

private:
    void serve(const HttpRequest& request, const Responder& responder);
    bool admit(const HttpRequest& request, const Responder& responder);
    void adopt(std::unique_ptr<QWebSocket> socket);
    void persist();

    Options options_;
    Backend backend_;
    Routes routes_;
    Listener listener_;
};

} // namespace jorvex::devserver
