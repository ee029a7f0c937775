/*
 * Runs the API client against a local server that can hold, drop, double or replace its answers. A
 * test sets up the faults, makes its calls, and then compares what the caller got with how many
 * requests the server saw; that count tells a shared, repeated or withheld request from a plain
 * one. Faults are used up in the order they were set, unless set with Faults::always. The clock
 * stands still until a test advances it, so throttling, pauses between tries and time outs happen
 * at exact moments.
 */
#include "core/network/ApiClient.h"
#include "core/network/HttpTransport.h"
#include "support/server/Retries.h"
#include "support/server/ServerTest.h"

#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace jorvex {
namespace {

using devserver::Faults;
using devserver::Response;

const QString connectionFailed = "Network connection failed. Check your network settings.";

class ApiClientTest : public ServerTest {
protected:
    ApiClientTest()
    {
        // With time standing still, a slow machine cannot let a throttled repeat through or run a
        // call into its time out.
        Clock::freeze();
        api.setToken(server.issueToken("alice"));
        // These paths answer with a bare success, for the tests that are about the call and not
        // about what an endpoint does.
        for (const auto* path : {"/probe", "/upload/probe"})
            server.routes().post(path, [](devserver::Request&) { return Response(); });
    }

    // Waits until the requests have reached the server. The count includes those whose callers
    // have since given up, which is why one test waits for 2 and later for 4.
    void awaitHeld(int count = 1) { ASSERT_EVENTUALLY(server.faults().heldCount(), count); }

    ApiClient& api = apiClientProvider();
    // Declared after `api`, which has to be bound before the spy can use it.
    QSignalSpy expired{&api, &ApiClient::tokenExpired};
};

TEST_F(ApiClientTest, ReadsATypedPayloadAndFailsOnAWrongOne)
{
    const auto name = [](const Json& user) { return user["username"].string(); };
    EXPECT_THAT(await(api.get("user/me", name)).data, Optional(QString("alice")));

    // Such an answer may have been meant for another request, so it is asked for once more.
    server.faults().answerWith("/user/me", QJsonObject{{"username", 5}}, 2);
    // `fresh` gets this read past the throttle, since no time has passed since the one above.
    const auto response = await(api.get("user/me", name, {.fresh = true}));
    EXPECT_EQ(response.code, -1);
    EXPECT_EQ(response.message, "Unknown error occurred.");
    // One request for the good answer, then the wrong one and its single repeat.
    EXPECT_EQ(server.requestCount("GET /user/me"), 3);
}

TEST_F(ApiClientTest, TwinGetsShareARequestAndAQuickRepeatIsThrottled)
{
    // The four reads begin before any is answered, and together they cost two requests.
    const auto first = api.get("user/me");
    const auto fresh = api.get("user/me", {.fresh = true});
    const auto afterChange = api.get("user/me", {.afterChange = true});
    EXPECT_TRUE(await(api.get("user/me")).isSuccess());
    EXPECT_TRUE(await(first).isSuccess());
    EXPECT_TRUE(await(fresh).isSuccess());
    EXPECT_TRUE(await(afterChange).isSuccess());
    EXPECT_EQ(server.requestCount(), 2);
    // The throttle lasts 300 ms: a repeat at 299 is cancelled without reaching the server, and one
    // at 300 goes out.
    Clock::advance(299ms);
    EXPECT_EQ(await(api.get("user/me")).message, "Request was cancelled.");
    EXPECT_EQ(server.requestCount(), 2);

    Clock::advance(1ms);
    EXPECT_TRUE(await(api.get("user/me")).isSuccess());
    // A repeat at the same instant passes once the token is another person's, and it must bring
    // bob's data, not what alice was given.
    api.setToken(server.issueToken("bob"));
    EXPECT_EQ(await(api.get("user/me")).data["username"].string(), "bob");
    // Two reads at one instant both succeed here, so this path is not throttled.
    EXPECT_TRUE(await(api.get("app/settings")).isSuccess() && await(api.get("app/settings")).isSuccess());
}

TEST_F(ApiClientTest, AGetBegunAfterAChangeIsNeverAnsweredByATwinThatTheServerReadBeforeIt)
{
    int tally = 0;
    server.routes().get("/tally",
                        [&](devserver::Request&) { return Response(QJsonObject{{"tally", tally}}); });
    server.routes().post("/tally", [&](devserver::Request&) {
        ++tally;
        return Response();
    });
    // A failed or missing answer reads as -1, which keeps it apart from a tally of 0.
    const auto read = [&](Task<ApiResponse<>> call) {
        return await(std::move(call)).data["tally"].integer(-1);
    };

    // The server has read the first GET and holds its answer while the change goes through.
    server.faults().hold("GET /tally");
    const auto before = api.get("tally");
    awaitHeld();
    EXPECT_TRUE(await(api.post("tally")).isSuccess());
    // The first GET is still out, but its answer was read at tally 0. This call needs a request of
    // its own, and the plain one after it must join that newer request.
    const auto fresh = api.get("tally", {.fresh = true});
    const auto plain = api.get("tally");
    EXPECT_EQ(read(fresh), 1);
    EXPECT_EQ(read(plain), 1);
    EXPECT_EQ(server.requestCount("GET /tally"), 2) << "the two after the change share one request";
    server.faults().release();
    // The first caller still gets what the server had read for it, the tally before the change.
    EXPECT_EQ(read(before), 0);
}

TEST_F(ApiClientTest, AGetRepeatedQuicklyAfterAChangeReadsTheChangeAndIsNeverThrottled)
{
    int tally = 0;
    server.routes().get("/tally",
                        [&](devserver::Request&) { return Response(QJsonObject{{"tally", tally}}); });
    const auto count = [&](devserver::Request&) {
        ++tally;
        return Response();
    };
    server.routes().post("/tally", count);
    server.routes().put("/tally", count);
    server.routes().remove("/tally", count);
    // Goes through the client, so that it learns of the change; counting up on the server alone
    // would not lift the throttle.
    const auto change = [&](std::string_view method) {
        if (method == "POST")
            return api.post("tally");
        return method == "PUT" ? api.put("tally") : api.remove("tally");
    };

    // The repeat begins well within the throttle's time of the first read's start, with none of the
    // caller's flags.
    const struct {
        std::string method;
        bool firstStillOut;
    } cases[] = {{"POST", false}, {"POST", true}, {"PUT", false}, {"DELETE", true}};
    for (const auto& [method, firstStillOut] : cases) {
        SCOPED_TRACE(method + (firstStillOut ? " while the first read is out" : " after the first read"));
        server.faults().clear();
        // A second is more than the 300 ms of the throttle, so the reads of the case before do not
        // count against this one.
        Clock::advance(1s);
        const int before = tally;
        if (firstStillOut)
            server.faults().hold("GET /tally");
        const auto first = api.get("tally");
        if (firstStillOut)
            awaitHeld();
        else
            EXPECT_EQ(await(first).data["tally"].integer(-1), before);
        EXPECT_TRUE(await(change(method)).isSuccess());
        // Still within 300 ms of the first read, so it is the change alone that lets the repeat
        // through.
        Clock::advance(100ms);
        const auto repeat = await(api.get("tally"));
        EXPECT_TRUE(repeat.isSuccess()) << repeat.message.toStdString();
        EXPECT_EQ(repeat.data["tally"].integer(-1), before + 1);
        // Has to come before the first read is awaited, whose answer is held until then.
        server.faults().release();
        if (firstStillOut)
            EXPECT_EQ(await(first).data["tally"].integer(-1), before);
    }

    // A repeat with no change between them is still throttled.
    Clock::advance(100ms);
    // The last read was 100 ms ago with no change since, so the throttle applies again.
    EXPECT_EQ(await(api.get("tally")).message, "Request was cancelled.");
}

TEST_F(ApiClientTest, AnAnswerDeliveredTwiceIsTakenByNoOtherRequest)
{
    server.routes().post("/pay", [](devserver::Request&) { return Response(QJsonObject{{"id", "t1"}}); });
    // `required` makes an answer without a username fail. The copy of the payment's answer has an
    // id alone and is refused by that.
    const auto name = [](const Json& user) { return user["username"].required().string(); };
    const auto pay = [&] { return await(api.post("pay", QJsonObject{})).data["id"].tryString(); };
    server.faults().doubleAnswer("POST /pay");
    EXPECT_EQ(pay(), "t1");

    // The copy comes ahead of the next answer on that connection, and the reader refuses it.
    EXPECT_THAT(await(api.get("user/me", name, {.fresh = true})).data, Optional(QString("alice")));
    // The first request met the copy and was thrown away; the second got alice.
    EXPECT_EQ(server.requestCount("GET /user/me"), 2);
    // Reads and payments take turns without a reader that could refuse, so a connection still one
    // answer behind would show as a wrong value.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(await(api.get("user/me", {.fresh = true})).data["username"].tryString(), "alice");
        EXPECT_EQ(pay(), "t1");
    }

    // An answer that is no envelope at all is as far out of step.
    server.faults().answerWith("POST /pay", Response::raw(200, "HTTP/1.1 200 Status"));
    EXPECT_FALSE(await(api.post("pay", QJsonObject{})).isSuccess());
    EXPECT_EQ(pay(), "t1");
}

TEST_F(ApiClientTest, AnAnswerOfTheRightShapeIsTakenOnlyByTheRequestThatItNames)
{
    // Each answer says which request it was for; the copy of a doubled one has the very shape that the next
    // request expects, and no reader could tell it apart.
    server.routes().post("/echo", [](devserver::Request& request) {
        // Sends back what the request said of itself, so an answer that reached the wrong caller
        // shows by its letter.
        return Response(
            QJsonObject{{"request_id", request.json()["request_id"]}, {"n", request.json()["n"]}});
    });
    const auto echo = [&](const QJsonObject& body) {
        return awaitThroughRetries(api.post("echo", body)).data["n"].tryString();
    };
    server.faults().doubleAnswer("POST /echo", 2);
    EXPECT_EQ(echo({{"request_id", "a"}, {"n", "a"}}), "a");
    EXPECT_EQ(echo({{"request_id", "b"}, {"n", "b"}}), "b");
    EXPECT_EQ(server.requestCount("POST /echo"), 3) << "b went again, on a new connection";
    EXPECT_EQ(echo({{"request_id", "c"}, {"n", "c"}}), "c");

    // Without an id of its own, a request whose answer was another's may have arrived: it fails as unsure.
    server.faults().clear();
    server.faults().doubleAnswer("POST /echo");
    EXPECT_EQ(echo({{"n", "d"}}), "d");
    // "e" meets the copy of d's answer. Sending it again might do its work twice, so the caller is
    // told of a failure instead.
    const auto unsure = awaitThroughRetries(api.post("echo", QJsonObject{{"n", "e"}}));
    EXPECT_FALSE(unsure.isSuccess());
    EXPECT_EQ(unsure.code, -1);
    EXPECT_EQ(echo({{"n", "f"}}), "f");

    // A download takes only the bytes meant for it into its file.
    server.routes().get(
        "/bytes/:n",
        [](devserver::Request& request) {
            // The bytes differ with the number asked for, so a file filled from another answer
            // would be noticed.
            return Response::raw(200, request.param("n").toUtf8().repeated(1000), "application/octet-stream");
        },
        devserver::Access::anyone);
    auto& transport = httpTransportProvider();
    const auto download = [&](const QString& n) {
        const auto file = scratchPath("download-" + n);
        const auto result = await(transport.send({.url = (ApiPath("bytes") / n).url(), .targetFile = file}));
        QFile saved(file);
        // "none" stands for a failed request as well as for a file that cannot be opened.
        return result.isOk() && saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray("none");
    };
    server.faults().doubleAnswer("GET /bytes/*");
    EXPECT_EQ(download("1"), QByteArray("1").repeated(1000));
    EXPECT_EQ(download("2"), "none") << "the copy of 1's bytes is refused, and nothing written";
    EXPECT_EQ(download("3"), QByteArray("3").repeated(1000));
}

TEST_F(ApiClientTest, AnAnswerOutOfStepIsNeverTakenForARefusalToRenewTheToken)
{
    // From the copy on, each answer on that connection belongs to the request before it: once the token has
    // run out, a call's refusal is owed there when the client asks to renew.
    server.faults().doubleAnswer("POST /probe");
    EXPECT_TRUE(await(api.post("probe")).isSuccess());
    server.expireTokens();
    // Several calls, so that a refusal meant for one of them can be lying on the connection when
    // the renewal is asked for.
    for (int call = 0; call < 3; ++call)
        await(api.post("probe"));

    // How many renewals it takes is left open; what matters is that one was tried and the session
    // outlived it.
    EXPECT_GE(server.requestCount("/auth/refresh"), 1);
    EXPECT_TRUE(api.hasToken());
    EXPECT_EQ(expired.size(), 0);
}

TEST_F(ApiClientTest, AReleasedReplyIsDeletedWhicheverLoopRunsItsRelease)
{
    auto& transport = httpTransportProvider();
    const QPointer reply = transport.manager().get(transport.request(ApiPath("user/me").url()));
    ASSERT_EVENTUALLY(reply->isFinished(), true);
    releaseReply(*reply);
    // As a window's driver does it: the queued release runs from the top level, and then only a nested loop
    // turns, which a deferred deletion posted at the top level would wait out for good.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QEventLoop loop;
    QTimer poll;
    // Looks each millisecond whether the reply is gone. These are Qt's own timers, which run in
    // real time although the test's clock is frozen.
    poll.callOnTimeout([&] {
        if (!reply)
            loop.quit();
    });
    poll.start(1ms);
    // Ends the loop after five seconds in any case, so that a reply that stays fails the check
    // below instead of hanging the test.
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply.isNull());
}

TEST_F(ApiClientTest, SecretsStayOutOfAddressesAndLogs)
{
    // The secret is given like a query parameter but has to travel as a header, since addresses
    // tend to end up in logs. The ticket does stay in the path, so the log must leave it out.
    await(api.get((ApiPath("auth/qr-login/status") / QString("ticket1")).with("secret", "hush")));
    const auto request = server.requests().value(0);
    EXPECT_EQ(request.header("X-QR-Secret"), "hush");
    EXPECT_EQ(request.queryString, "");
    EXPECT_THAT(loggedLines().join('\n').toStdString(),
                Not(AnyOf(HasSubstr("ticket1"), HasSubstr("hush"), HasSubstr(api.token().toStdString()))));

    // As a path segment ".." would climb out of "chat". The call fails before anything is sent,
    // and the count stays at 1.
    EXPECT_FALSE(await(api.remove(ApiPath("chat") / QString(".."))).isSuccess());
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ApiClientTest, ARedirectIsNotFollowed)
{
    auto redirect = Response::raw(307, {});
    // Points to a path that the server does serve, so following it would show as a second request
    // and a success.
    redirect.headers["Location"] = server.origin().toUtf8() + "/api/v1/app/settings";
    server.faults().answerWith("/user/me", redirect);
    EXPECT_EQ(await(api.get("user/me")).code, 307);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ApiClientTest, AnUntrustedCertificateEndsTheCall)
{
    // The variable names the file with the test server's certificate; without it the client has no
    // reason to trust the server, and the call ends before a request is made.
    qunsetenv("JORVEX_CA_FILE");
    EXPECT_EQ(await(api.get("user/me")).message, "Certificate validation failed.");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ApiClientTest, TheExtraCertificateJoinsTheSystemsAuthoritiesEachOnce)
{
    const auto authorities = tlsConfiguration().caCertificates();
    // A set drops duplicates, so equal sizes mean that no certificate is in the list twice.
    EXPECT_EQ(QSet<QSslCertificate>(authorities.begin(), authorities.end()).size(), authorities.size());
    EXPECT_THAT(authorities, Contains(QSslCertificate::fromPath(server.certificateFile()).value(0)));
    // At least one other authority must be there, or the extra certificate would have replaced the
    // system's instead of joining them.
    EXPECT_THAT(authorities, Contains(Ne(QSslCertificate::fromPath(server.certificateFile()).value(0))));
}

TEST_F(ApiClientTest, AnOversizedAnswerIsRefused)
{
    // The text alone is 34,603,008 bytes. The answer is well formed, so its size is what gets it
    // refused.
    server.faults().answerWith("/user/me", QJsonObject{{"bio", QString(33 * 1024 * 1024, 'x')}});
    EXPECT_EQ(await(api.get("user/me")).message, "Invalid response format.");
}

TEST_F(ApiClientTest, ADeadServerIsTriedFourTimesWithGrowingPauses)
{
    server.goOffline();
    const auto call = api.post("probe", QJsonObject{{"name", "x"}});
    for (int retry = 1; retry <= 3; ++retry) {
        // Waits for the log to announce the pause, so that the pause has begun before the clock
        // moves.
        ASSERT_EVENTUALLY(loggedLines().filter("Retrying").size(), retry);
        // The pauses are 500, 1000 and 1500 ms. In the second round 999 ms bring no new try, and
        // the millisecond after them brings the third.
        Clock::advance(retry * 500ms - 1ms);
        settle();
        EXPECT_EQ(loggedLines().filter("POST /probe").size(), retry);
        Clock::advance(1ms);
    }
    EXPECT_EQ(await(call).message, connectionFailed);
    EXPECT_EQ(loggedLines().filter("POST /probe").size(), 4);
}

TEST_F(ApiClientTest, ADeliveredPostIsRepeatedOnlyWithAClientId)
{
    // The server takes in the request but gives no answer, so the client cannot tell whether it
    // was carried out. The first drop meets the post without an id, which is not repeated; the
    // second meets the one with msg_id, whose repeat succeeds: 1 + 2 = 3 requests.
    server.faults().dropAnswer("/probe", 2);
    EXPECT_EQ(awaitThroughRetries(api.post("probe", QJsonObject{{"name", "x"}})).code, -1);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(awaitThroughRetries(api.post("probe", QJsonObject{{"msg_id", "m"}})).isSuccess());
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(ApiClientTest, AnOrderedBodyGoesOutAsWrittenAndIsRepeatedByItsClientId)
{
    server.routes().put("/probe", [](devserver::Request&) { return Response(); });
    // The keys are out of alphabetical order, so sorting them would show, and the decimal 30 has
    // to go out as 30.0.
    const auto body = [](const QString& key) {
        return OrderedJson().add("zone", 1).addDecimal("price", 30).add(key, "m");
    };
    server.faults().dropAnswer("POST /probe", 2);
    // A PUT sets a state rather than adding to it, so it may be repeated without an id.
    server.faults().dropAnswer("PUT /probe");
    EXPECT_EQ(awaitThroughRetries(api.post("probe", body("name"))).code, -1);
    EXPECT_TRUE(awaitThroughRetries(api.post("probe", body("msg_id"))).isSuccess());
    EXPECT_TRUE(awaitThroughRetries(api.put("probe", body("name"))).isSuccess());

    QList<QByteArray> sent;
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        sent.append(request.method.toUtf8() + ' ' + request.body);
    }
    // One post that was not repeated, then the post with msg_id and the PUT twice each, with a
    // repeat equal to its first try byte for byte.
    EXPECT_THAT(sent, ElementsAre(R"(POST {"zone":1,"price":30.0,"name":"m"})",
                                  R"(POST {"zone":1,"price":30.0,"msg_id":"m"})",
                                  R"(POST {"zone":1,"price":30.0,"msg_id":"m"})",
                                  R"(PUT {"zone":1,"price":30.0,"name":"m"})",
                                  R"(PUT {"zone":1,"price":30.0,"name":"m"})"));
}

TEST_F(ApiClientTest, APostIsNotResentWhenTheConnectionClosesWithoutAByte)
{
    int arrivals = 0;
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    QObject::connect(&mute, &QTcpServer::newConnection, [&] {
        auto* peer = mute.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            // Peeking leaves the bytes in place, so a head that comes in pieces is looked at again
            // as a whole. Closing before it is complete would test a broken request instead of a
            // delivered one.
            if (!peer->peek(4096).contains("\r\n\r\n"))
                return;
            ++arrivals;
            peer->close();
        });
    });
    // Leads the client that is already made to the mute server; the arrivals counted below show
    // that its calls go there.
    qputenv("JORVEX_API_ORIGIN", "http://127.0.0.1:" + QByteArray::number(mute.serverPort()));

    EXPECT_EQ(awaitThroughRetries(api.post("probe", QJsonObject{{"name", "x"}})).code, -1);
    EXPECT_EQ(awaitThroughRetries(api.post("probe")).code, -1);
    EXPECT_EQ(awaitThroughRetries(api.upload("probe", FormData().addField("a", "b"))).code, -1);
    // One arrival for each of the three calls, with a JSON body, without a body and as a form. A
    // resend by any layer below the client would count as a fourth.
    EXPECT_EQ(arrivals, 3);
}

TEST_F(ApiClientTest, ACallEndsByTimeOutByCancellationOrWithTheClient)
{
    server.faults().hold("/probe", Faults::always);
    // One without and one with a body, since both must end by the time out.
    const std::array silent{api.post("probe"), api.post("probe", QJsonObject{{"name", "x"}})};
    awaitHeld(2);
    settle();
    Clock::advance(30s);
    EXPECT_EQ(await(silent[0]).message, "Server response timed out.");
    EXPECT_EQ(await(silent[1]).message, "Server response timed out.");

    const CancelToken cancel;
    // `repeatable` allows another try after a failure, so this shows that cancelling ends the call
    // for good.
    const auto cancelled = api.post("probe", {}, {.cancel = cancel, .repeatable = true});
    const auto cut = api.post("probe", {}, {.repeatable = true});
    awaitHeld(4);
    cancel.cancel();
    EXPECT_EQ(await(cancelled).message, "Request was cancelled.");
    // Ends the call that is still out, and later calls fail at once: the count stays at the two
    // silent requests and the two begun after them.
    api.dispose();
    EXPECT_EQ(await(cut).code, -1);
    EXPECT_EQ(await(api.get("user/me")).message, "Client unavailable.");
    EXPECT_EQ(server.requestCount(), 4);
}

TEST_F(ApiClientTest, RefusedCallsShareOneRefreshAndAreReplayed)
{
    const QSignalSpy refreshed(&api, &ApiClient::accessTokenRefreshed);
    const auto revision = api.identityRevision();
    server.expireTokens();
    // The server refuses this call while the token is expired but holds the refusal back, so it
    // arrives after the others have renewed the token. It must then be replayed with the new token
    // and not cause a second renewal.
    server.faults().hold("/probe");
    const auto late = api.post("probe");
    awaitHeld();
    std::vector<Task<ApiResponse<>>> calls{api.upload("upload/probe", FormData().addField("a", "b"))};
    // Different pages make different addresses, so these reads are not merged into one request.
    for (int page = 0; page < 4; ++page)
        calls.push_back(api.get(ApiPath("user/me").with("page", page)));

    for (const auto& call : calls)
        EXPECT_TRUE(await(call).isSuccess());
    server.faults().release();
    EXPECT_TRUE(await(late).isSuccess());
    EXPECT_EQ(server.requestCount("/auth/refresh"), 1);
    EXPECT_EQ(refreshed.size(), 1);
    // A renewed token belongs to the same person, so the revision, which tells identities apart,
    // stays.
    EXPECT_EQ(api.identityRevision(), revision);
}

TEST_F(ApiClientTest, AReplayThatFailsKeepsTheSession)
{
    // The 401 brings a renewal and the 500 meets the replay, so the caller sees 500.
    server.faults().failWith("/probe", 401);
    server.faults().failWith("/probe", 500);
    EXPECT_EQ(await(api.post("probe")).code, 500);
    // Now the replay is refused as well. The renewal itself succeeded, so the client reports 401
    // and neither tries a third time nor signs out.
    server.faults().failWith("/probe", 401, Faults::always);
    EXPECT_EQ(await(api.post("probe")).code, 401);
    EXPECT_EQ(server.requestCount("/auth/refresh"), 2);
    EXPECT_TRUE(api.hasToken());
}

TEST_F(ApiClientTest, OnlyARefusedRefreshSignsOut)
{
    server.expireTokens();
    // With recovery switched off, the refusal goes straight to the caller.
    EXPECT_EQ(await(api.post("probe", {}, {.skipAuthRecovery = true})).code, 401);
    EXPECT_EQ(server.requestCount("/auth/refresh"), 0);
    // A busy, failing or silent server keeps the session, and the next refusal tries again.
    const std::function<void()> temporaryFailures[] = {
        [&] { server.faults().failWith("/auth/refresh", 502); },
        [&] { server.faults().failWith("/auth/refresh", 500); },
        [&] { server.faults().failWith("/auth/refresh", 408); },
        [&] { server.faults().failWith("/auth/refresh", 429); },
        [&] { server.faults().dropAnswer("/auth/refresh"); },
    };
    int refreshes = 0;
    for (const auto& fail : temporaryFailures) {
        fail();
        // The caller hears of a connection that failed, not of a 401, which would suggest that the
        // session is over.
        EXPECT_EQ(await(api.post("probe")).message, connectionFailed);
        // One renewal for each call: a failed one is not repeated at once, nor does it keep the
        // next call from trying.
        EXPECT_EQ(server.requestCount("/auth/refresh"), ++refreshes);
        EXPECT_TRUE(api.hasToken());
        EXPECT_EQ(expired.size(), 0);
    }

    // A refusal is either a plain 403 or an answer of success that brings no token.
    for (const auto& refusal : {Response::raw(403, {}), Response(QJsonObject{})}) {
        // The round before has signed out, so there must be a token again for this one to lose.
        api.setToken("stale");
        expired.clear();
        server.faults().answerWith("/auth/refresh", refusal);
        // Two calls wait for the same renewal, and its refusal must be announced once, not once
        // for each of them.
        const auto other = api.post("probe");
        EXPECT_EQ(await(api.post("probe")).code, 401);
        EXPECT_EQ(await(other).code, 401);
        EXPECT_FALSE(api.hasToken());
        EXPECT_EQ(expired.size(), 1);
    }
}

TEST_F(ApiClientTest, WorkOfAnEarlierIdentityNeverTouchesTheNextOne)
{
    server.expireTokens();
    server.faults().hold("/auth/refresh");
    const auto call = api.post("probe");
    awaitHeld();
    const auto bob = server.issueToken("bob");
    // Bob signs in while the renewal for alice is still held at the server.
    api.setToken(bob);
    server.faults().release();

    // Alice's call ends with its own refusal; a replay would now go out in bob's name.
    EXPECT_EQ(await(call).code, 401);
    EXPECT_EQ(server.requestCount("/probe"), 1);
    // The token that was renewed for alice arrives late and must not replace his.
    EXPECT_EQ(api.token(), bob);
}

TEST_F(ApiClientTest, ThePhoneBindingNoticeComesAtMostOnceASecond)
{
    const QSignalSpy notices(&api, &ApiClient::phoneBindRequired);
    server.faults().answerWith("/probe", Response::envelope(403, "请先绑定手机号"), Faults::always);
    await(api.post("probe"));
    await(api.post("probe"));
    EXPECT_EQ(notices.size(), 1);
    // The clock stood still for the first two refusals, so they gave one notice. After exactly one
    // second the next is allowed.
    Clock::advance(1s);
    await(api.post("probe"));
    EXPECT_EQ(notices.size(), 2);
}

TEST_F(ApiClientTest, UploadsStreamAFileAndReportProgress)
{
    QByteArray bytes;
    // Makes 1,488,890 bytes in which no two lines are alike, so a block that is lost or sent out
    // of place shows in the comparison.
    for (int line = 0; line < 200'000; ++line)
        bytes += QByteArray::number(line) + "\r\n";
    QFile file(scratchPath("big"));
    // Flushed because the upload reads the file by its name, while this handle stays open for the
    // resize further down.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush());

    qint64 sent = 0;
    // A quote or a line break in the name would end the header's field early, so they go out as
    // %22 and %0D%0A.
    const auto form = FormData().addField("empty", "").addFile("file", file.fileName(), "报\"告\r\n.txt");
    const UploadOptions options{.onSendProgress = [&](qint64 done, qint64) { sent = done; }};
    EXPECT_TRUE(await(api.upload("upload/probe", form, options)).isSuccess());
    const auto request = server.requests().value(0);
    EXPECT_EQ(request.part("file").bytes, bytes);
    EXPECT_THAT(request.body.left(600).toStdString(), HasSubstr(R"(filename="报%22告%0D%0A.txt")"));
    // Progress counts the whole body with its fields and boundaries, not just the file's bytes.
    EXPECT_EQ(sent, request.body.size());

    const auto shrinking = api.upload("upload/probe", form);
    // The file shrinks after the call has begun, so it can no longer fill the length that was
    // measured for it. This upload and the one of the removed file both fail without counting as
    // requests.
    file.resize(10);
    EXPECT_EQ(await(shrinking).code, -1);
    file.remove();
    EXPECT_EQ(await(api.upload("upload/probe", form)).code, -1);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ApiClientTest, LongUploadsDoNotHoldUpCalls)
{
    // As many as Qt opens connections to one host.
    server.faults().hold("/upload/probe", Faults::always);
    std::vector<Task<ApiResponse<>>> uploads;
    for (int upload = 0; upload < 6; ++upload)
        uploads.push_back(api.upload("upload/probe", FormData().addField("a", "b")));
    awaitHeld(6);

    // Goes through while six uploads are unanswered, so it cannot be waiting for one of their
    // connections.
    EXPECT_TRUE(await(api.post("probe", QJsonObject{{"name", "x"}})).isSuccess());
    server.faults().release();
    for (const auto& upload : uploads)
        EXPECT_TRUE(await(upload).isSuccess());
}

TEST_F(ApiClientTest, AnAssistantFileIsSavedOnlyWhenTheAnswerIsAFile)
{
    const auto target = scratchPath("saved");
    // A success in the usual envelope is no file, so the call fails and leaves nothing at the
    // target.
    server.faults().answerWith("/chat/file-assistant/7/file", Response());
    EXPECT_EQ(await(api.downloadAssistantFile("7", target)).message, "File unavailable");
    EXPECT_FALSE(QFile::exists(target));

    // The download is refused first and then replayed after a renewal; the file must hold the
    // second answer alone.
    server.faults().failWith("/chat/file-assistant/7/file", 401);
    server.faults().answerWith("/chat/file-assistant/7/file",
                               Response::raw(200, "abc", "application/octet-stream"));
    EXPECT_TRUE(await(api.downloadAssistantFile("7", target)).isSuccess());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abc");
}

} // namespace
} // namespace jorvex
