/*
 * Tests the development server through faults, routing and decoding, multipart bodies, byte ranges
 * and what outlives a restart. Tests that go over the wire use start(), which hands back a task
 * before the answer comes, so a test can move the clock or release a fault while a request is
 * under way. The count that the /count endpoint raises tells whether a request got as far as the
 * endpoint, whatever the client received. The restart test runs servers of its own on a scratch
 * folder; the range and pattern tests need none.
 */
#include "core/network/HttpTransport.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/Files.h"

namespace jorvex {
namespace {

using devserver::Access;
using devserver::DevServer;
using devserver::Request;
using devserver::Response;

class DevServerFrame : public ServerTest {
protected:
    DevServerFrame()
    {
        server.routes().post(
            "/count", [this](Request&) { return QJsonObject{{"count", ++count}}; }, Access::anyone);
    }

    // Without a request this is a POST; passing {} leaves the default method, which the get route
    // below answers. The url is overwritten in either case.
    Task<HttpResult> start(const QString& path, HttpRequest request = {.method = "POST"})
    {
        request.url = server.origin() + "/api/v1" + path;
        return httpTransportProvider().send(request);
    }

    int count = 0;
};

TEST_F(DevServerFrame, FaultsHitInOrderAndSayWhetherTheEndpointRan)
{
    // Each fault is used up by one request, in the order given. The first request gets the 499
    // before the endpoint runs (count 0), the second runs but loses its answer (count 1), the
    // third runs and is held (count 2). The fourth finds only the GET fault left, which a POST
    // does not match, and passes.
    server.faults().failWith("POST /count", 499);
    server.faults().dropAnswer("/cou*");
    server.faults().hold("/count");
    server.faults().failWith("GET /count", 500);

    EXPECT_EQ(await(start("/count")).status, 499);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(await(start("/count")).failure);
    EXPECT_EQ(count, 1);

    const auto held = start("/count");
    ASSERT_EVENTUALLY(count, 2);
    EXPECT_EQ(await(start("/count")).status, 200);
    EXPECT_FALSE(held.isDone());
    server.faults().release();
    // The fourth request has raised count to 3 by now, so the 2 shows that the held answer was
    // made before the hold.
    EXPECT_TRUE(await(held).body.contains(R"("count":2)"));
}

TEST_F(DevServerFrame, ADelayedAnswerFollowsTheClockAndAnOfflineServerRefusesConnections)
{
    Clock::freeze();
    server.faults().delay("/count", 5s);
    const auto delayed = start("/count");
    // The endpoint must have run before the clock moves, or the five seconds could pass before the
    // delay begins.
    ASSERT_EVENTUALLY(count, 1);
    Clock::advance(5s);
    EXPECT_EQ(await(delayed).status, 200);

    server.goOffline();
    EXPECT_TRUE(await(start("/count")).failure);
    EXPECT_FALSE(await(start("/count")).mayHaveArrived);
    server.goOnline();
    EXPECT_EQ(await(start("/count")).status, 200);
    EXPECT_EQ(count, 2);
}

TEST_F(DevServerFrame, DecodesParametersAndRefusesToLeaveAFolder)
{
    server.routes().get(
        "/echo/:one/*rest",
        [](Request& request) {
            const QStringList parts{request.param("one"), request.param("rest"), request.query("q")};
            return Response::raw(200, parts.join('|').toUtf8());
        },
        Access::anyone);

    // The path is split before it is decoded: a%2Fb%25 stays one segment and becomes "a/b%", while
    // the rest keeps its real slash. In the query a bare + is a space and %2B a plus.
    EXPECT_EQ(await(start("/echo/a%2Fb%25/c/%E4%B8%AD?q=x+y%2B%26%25", {})).body, "a/b%|c/中|x y+&%");
    // Decoded, the rest is b/../../c, which climbs above its start.
    EXPECT_EQ(await(start("/echo/a/b%2F..%2F..%2Fc", {})).status, 400);
    EXPECT_EQ(await(start("/echo/a", {})).status, 404);
}

TEST_F(DevServerFrame, ReadsALargeMultipartBody)
{
    // The length is passed because the text holds a zero byte. Repeated, it makes 4,500,000 bytes
    // full of line breaks and dashes that look like the start of a boundary but are not.
    const QByteArray bytes = QByteArray("\r\n--\0\r\n\r\n", 9).repeated(500'000);
    QMap<QString, devserver::FormPart> parts;
    server.routes().post(
        "/form",
        [&](Request& request) {
            parts = request.form();
            return Response();
        },
        Access::anyone);
    const QByteArray body = "--edge\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\n\r\n--edge\r\n"
                            "Content-Disposition: form-data; name=\"file\"; filename=\"图.png\"\r\n"
                            "Content-Type: image/png\r\n\r\n" +
                            bytes + "\r\n--edge--\r\n";
    HttpRequest request{.method = "POST",
                        .headers = {{"Content-Type", "multipart/form-data; boundary=\"edge\""}},
                        .body = body};

    EXPECT_EQ(await(start("/form", request)).status, 200);
    // QMap sorts its keys, so the file comes first although the body sends the note first.
    EXPECT_THAT(parts.keys(), ElementsAre("file", "note"));
    EXPECT_EQ(parts["file"].fileName, "图.png");
    EXPECT_EQ(parts["file"].contentType, "image/png");
    EXPECT_EQ(parts["file"].bytes, bytes);

    // The closing boundary with its line breaks takes 12 bytes, so this cuts it off along with the
    // last 8 bytes of the file.
    request.body.chop(20);
    EXPECT_EQ(await(start("/form", request)).status, 400);
}

TEST(DevServerRanges, ServeTheBytesAskedFor)
{
    // Positions count from 0 and both ends are included. An end past the last byte is cut to 9,
    // "-3" means the last three bytes, and a start at 10 has nothing to serve.
    const struct {
        QByteArray range;
        int status;
        QByteArray body, contentRange;
    } cases[] = {
        {"", 200, "0123456789", ""},
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=8-99", 206, "89", "bytes 8-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
    };
    for (const auto& [range, status, body, contentRange] : cases) {
        const auto response = Response::ranged({.headers = {{"range", range}}}, "0123456789", "text/plain");
        EXPECT_EQ(std::tuple(response.status, response.body, response.headers["Content-Range"]),
                  std::tie(status, body, contentRange));
    }
}

TEST_F(DevServerFrame, KeepsItsStateAndCertificateAcrossRestartsUntilReset)
{
    devserver::Options options{
        .folder = scratchPath("data"), .persistent = true, .demoData = true, .cryptoMode = "strict"};
    auto running = std::make_unique<DevServer>(options);
    // The old server is destroyed before the new one is built, so two never share the folder. The
    // options are captured by reference, so a change to them takes effect at the next restart.
    const auto restart = [&] {
        running.reset();
        running = std::make_unique<DevServer>(options);
    };
    const auto certificate = devserver::readFile(running->certificateFile());
    const auto token = Actor(*running, "alice").token();
    Actor(*running, "alice").createGroup("Kept", {"bob"});
    const auto chats = Actor(*running, "alice").get("/chat/list").body;
    running->backend().save();

    // With no mode given, the "strict" checked below can only come from the saved state.
    options.cryptoMode.clear();
    restart();
    EXPECT_EQ(Actor(*running, "alice").get("/chat/list").body, chats);
    EXPECT_TRUE(running->backend().accounts().authenticate(token));
    EXPECT_TRUE(running->backend().accounts().named("bob").hasPassword(options.demoPassword));
    EXPECT_EQ(running->backend().settings()["message_crypto_mode"].toString(), "strict");

    devserver::writeFile(options.folder + "/state/state.json", "{\"accounts\":");
    // The constructor throws after the old server is gone, so running is null until the restart
    // with reset succeeds.
    EXPECT_THROW(restart(), std::runtime_error);
    options.reset = true;
    restart();
    EXPECT_FALSE(running->backend().accounts().authenticate(token));
    EXPECT_EQ(devserver::readFile(running->certificateFile()), certificate);
}

TEST(DevServerRequest, APatternsStarStandsForOneSegmentBetweenSlashesAndForAnyRestAtTheEnd)
{
    const struct {
        const char* method;
        const char* path;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"POST", "/api/v1/moment/12/comment", "POST /moment/*/comment", true},
        {"POST", "/api/v1/moment/12/like", "POST /moment/*/comment", false},
        {"POST", "/api/v1/moment/12/3/comment", "POST /moment/*/comment", false},
        {"POST", "/api/v1/moment//comment", "POST /moment/*/comment", false},
        {"GET", "/api/v1/moment/12/comment", "POST /moment/*/comment", false},
        {"GET", "/api/v1/chat/file-assistant/7/file", "GET /chat/file-assistant/*/file", true},
        {"GET", "/api/v1/chat/file-assistant/7/file/2", "GET /chat/file-assistant/*/file", false},
        {"GET", "/api/v1/user/a/b", "/user/*", true},
        {"GET", "/api/v1/user", "/user/*", false},
        {"GET", "/api/v1/count", "/cou*", true},
        {"GET", "/uploads/x.png", "GET /uploads/*", true},
        {"PUT", "/anything/at/all", "*", true},
        {"GET", "/api/v1/count", "/count", true},
        {"GET", "/api/v1/count/more", "/count", false},
    };
    for (const auto& [method, path, pattern, matches] : cases) {
        const devserver::HttpRequest request{.method = method, .path = path};
        EXPECT_EQ(request.matches(pattern), matches) << path << " against " << pattern;
    }
}

} // namespace
} // namespace jorvex
