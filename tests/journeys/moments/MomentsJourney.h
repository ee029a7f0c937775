#pragma once

#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "support/journey/Journey.h"
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Moments.h"

namespace jorvex {

/// Alice among her friend bob and carol, whom she does not know.
class MomentsJourney : public Journey {
protected:
    MomentsJourney()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(server.userId("alice"), server.userId("bob"));
        contacts.books[server.userId("alice")].remove(server.userId("carol"));
        contacts.books[server.userId("carol")].remove(server.userId("alice"));
    }

    /// A post published as another client would publish it: text (1), pictures (2) or a video (3).
    devserver::Response publish(const QString& username, const QString& content, int contentType,
                                const QJsonArray& urls, int audience = 2, const QJsonArray& topics = {})
    {
        QJsonObject fields{{"content", content},
                           {"content_type", contentType},
                           {"media_urls", urls},
                           {"visibility", audience}};
        if (!topics.isEmpty())
            fields.insert("topics", topics);
        return server.as(username).post("/moment/publish", fields);
    }
    QString post(const QString& username, const QString& content, int pictures, int audience = 2)
    {
        QJsonArray urls;
        for (int number = 0; number < pictures; ++number)
            urls.append(devserver::storeDemoLandscape(server.backend(), "images", {640, 480}, number * 70));
        const auto response = publish(username, content, pictures ? 2 : 1, urls, audience, {"周末"});
        EXPECT_EQ(response.code(), 0);
        return QString::number(response.data()["id"].toInteger());
    }
    /// A change of the cover as another client would send it.
    devserver::Response changeCover(const QString& username, const QString& owner, qint64 version)
    {
        const QByteArray body =
            "--b\r\nContent-Disposition: form-data; name=\"owner\"\r\n\r\n" + owner.toUtf8() +
            "\r\n--b\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n" +
            QByteArray::number(version) +
            "\r\n--b\r\nContent-Disposition: form-data; name=\"reset\"\r\n\r\n1\r\n--b--\r\n";
        return server.routes().answer(
            server.backend(),
            {.method = "POST",
             .path = devserver::apiBase + "/moment/cover",
             .headers = {{"authorization", "Bearer " + server.as(username).token().toUtf8()},
                         {"content-type", "multipart/form-data; boundary=b"}},
             .body = body});
    }
    const devserver::Moment& stored(const QString& id)
    {
        return *server.backend().state<devserver::Moments>().find(id.toLongLong());
    }

    /// How the client misses what others do: its connection is cut off, or it starts again and its socket is
    /// slow to come up for the first time.
    enum class Away { cutOff, beforeFirstConnect };
    /// Shows what `show` opens, then has others do what `meanwhile` does while the client hears none of it
    /// for twenty seconds, and returns once the client's socket is up again.
    void untold(Away away, const std::function<void()>& show, const std::function<void()>& meanwhile)
    {
        if (away == Away::beforeFirstConnect) {
            restartClient();
            // Once the start's work is over, since a change of the session would open the socket again.
            waitForWorkToEnd();
            webSocketServiceProvider().followSession({});
        }
        auto& socket = webSocketServiceProvider();
        show();
        if (away == Away::cutOff) {
            server.goOffline();
            ASSERT_TRUE(whileTimeFlies([&] { return !socket.isConnected(); }));
        }
        meanwhile();
        ASSERT_FALSE(whileTimeFlies([] { return false; }, 1s, 20s));
        if (away == Away::cutOff)
            server.goOnline();
        else
            socket.followSession(authServiceProvider().state().token);
        ASSERT_TRUE(whileTimeFlies([&] { return socket.isConnected(); }));
    }
    /// Bob and carol like the post, and bob takes his like back: carol's is left.
    void likedAndTakenBack(const QString& id)
    {
        const std::pair<const char*, const char*> steps[] = {
            {"bob", "like"}, {"carol", "like"}, {"bob", "unlike"}};
        for (const auto& [who, step] : steps)
            EXPECT_EQ(server.as(who).post("/moment/" + id + "/" + step).code(), 0) << who << " " << step;
    }
};

} // namespace jorvex
