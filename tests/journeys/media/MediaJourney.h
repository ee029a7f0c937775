#pragma once

#include "domain/chat/messages/MessageListNotifier.h"
#include "support/attachments/RecordingLauncher.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "tools/devserver/Uploads.h"

namespace jorvex {

/// A colour on screen, give or take a few steps in each channel. The software renderer may keep the last
/// frame of a page's fade-in, a hair short of opaque, over whatever lies beneath it.
MATCHER_P(LooksLike, expected, "looks like " + QColor(expected).name().toStdString())
{
    const QColor wanted(expected);
    constexpr int steps = 3;
    const auto near = [](int shown, int meant) { return std::abs(shown - meant) <= steps; };
    *result_listener << "which is " << arg.name().toStdString();
    return arg.isValid() && near(arg.red(), wanted.red()) && near(arg.green(), wanted.green()) &&
           near(arg.blue(), wanted.blue());
}

/// Alice's conversation with Bob, who sends her media from another device.
class MediaJourney : public Journey {
protected:
    static QByteArray demo(const QString& name) { return contentOf(":/assets/demo/" + name); }

    QString upload(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        return devserver::storeUpload(server.backend(), folder, name, bytes);
    }

    /// Each returns the message's id.
    QString bobSends(WireType type, const QJsonObject& content)
    {
        return bob.sendText(chatId, {}, {{"type", int(type)}, {"content", content}})
            .value("msg_id")
            .toString();
    }
    QString bobSendsPicture(const QString& name, const QByteArray& bytes, const QString& caption = {})
    {
        return bobSends(WireType::image,
                        {{"text", caption}, {"media", QJsonObject{{"url", upload("images", name, bytes)}}}});
    }
    QString bobSendsVideo(const QByteArray& bytes)
    {
        return bobSends(WireType::video, {{"media", QJsonObject{{"url", upload("videos", "a.mp4", bytes)},
                                                                {"size", bytes.size()}}}});
    }
    QString bobSendsFile(const QString& name, const QByteArray& bytes)
    {
        const QJsonObject file{
            {"url", upload("files", "a.bin", bytes)}, {"name", name}, {"size", bytes.size()}};
        return bobSends(WireType::file, {{"file", file}});
    }

    void openAsAlice()
    {
        signIn("alice");
        openChat("Bob");
    }

    /// The colour on screen in the middle of a target.
    QColor colorOf(const QString& target) const
    {
        const auto* found = find(target);
        return found ? window().grabWindow().pixelColor(
                           found->mapToScene(found->boundingRect().center()).toPoint())
                     : QColor();
    }
    /// Milliseconds; -1 while there is no player.
    qint64 playerPosition() const
    {
        const auto* frames = find("videoFrames");
        return frames ? frames->parentItem()->property("position").toLongLong() : -1;
    }

    Actor bob = server.as("bob");
    const QString chatId = bob.chatWith("alice");
    RecordingLauncher& desktop = RecordingLauncher::install();
};

} // namespace jorvex
