/*
 * Checks how a video view ties a drawing surface to a user's stream. An engine with a scripted
 * room records the calls that reach the backend, so the tests can read which binding was started
 * or stopped, for whom and with which surface number. A view needs both its controller and its
 * sink before it binds, in that order here, and it unbinds when its user changes or it is
 * destroyed. Whether it has a picture depends on frames arriving in time, measured on the frozen
 * clock.
 */
#include "shared/rtc/RtcViewBinding.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "support/Testing.h"
#include "support/rtc/ScriptedRoom.h"

#include <QVideoFrame>
#include <QVideoSink>

namespace jorvex {
namespace {

class ViewBinding : public Test {
protected:
    ViewBinding()
    {
        // The factory has to be set before initialize(), which makes the room that the tests read.
        // The engine keeps the room, and the fixture only borrows a pointer to it.
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto made = std::make_unique<ScriptedRoom>();
            room = made.get();
            return made;
        });
        engine->initialize({.appId = "jorvex-media", .mediaServer = QUrl("ws://127.0.0.1:1")});
    }
    // The factory is shared by all engines and captures this fixture, so it must not outlive it.
    ~ViewBinding() override { RtcEngine::setBackendFactory({}); }

    std::unique_ptr<RtcEngine> engine = createRtcEngine();
    ScriptedRoom* room = nullptr;
    QObject surface;
};

TEST_F(ViewBinding, ARemoteViewBindsOnceItsSurfaceIsThereAndMovesToAnotherUser)
{
    auto view = std::make_unique<RtcViewBinding>();
    view->setController({.isRemote = true, .rtcEngine = engine.get(), .uid = "u2", .channelId = "4101"});
    EXPECT_TRUE(room->calls.isEmpty()) << "nothing happens before the surface reports its number";
    view->setSink(&surface);
    const auto id = view->nativeViewId().value();
    EXPECT_EQ(VideoSurfaces::find(id), &surface);
    EXPECT_EQ(room->calls, QStringList{QString("remote u2 %1").arg(id)});

    view->setController({.isRemote = true, .rtcEngine = engine.get(), .uid = "u2", .channelId = "4101"});
    EXPECT_EQ(room->calls.size(), 1) << "an equal description does not rebind";
    view->setUid("u3");
    // The old user's stream is stopped before the new one starts on the same surface number. The
    // other way round, the stop could take the new picture off the surface.
    EXPECT_THAT(room->calls.mid(1),
                ElementsAre(QString("stopRemote u2 %1").arg(id), QString("remote u3 %1").arg(id)));

    view.reset();
    EXPECT_EQ(room->calls.last(), QString("stopRemote u3 %1").arg(id));
    // Destroying the view also gives its number back, so a late lookup cannot reach the surface.
    EXPECT_EQ(VideoSurfaces::find(id), nullptr);
}

TEST_F(ViewBinding, AViewHasAPictureWhileFramesComeAndNotForAnotherStreamUntilItsOwnCome)
{
    Clock::freeze();
    QVideoSink sink;
    const auto paint = [&] {
        QVideoFrame frame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_RGBX8888));
        sink.setVideoFrame(frame);
    };
    RtcViewBinding view;
    view.setController({.isRemote = true, .rtcEngine = engine.get(), .uid = "u2", .channelId = "4101"});
    view.setSink(&sink);
    EXPECT_FALSE(view.hasPicture()) << "nothing has been drawn yet";
    paint();
    EXPECT_TRUE(view.hasPicture());
    // Ten steps of half the limit add up to five times stalledAfter. The picture would be gone by
    // then if frames after the first did not renew it.
    for (int frame = 0; frame < 10; ++frame) {
        Clock::advance(RtcViewBinding::stalledAfter / 2);
        paint();
    }
    EXPECT_TRUE(view.hasPicture()) << "frames that keep coming keep the picture";
    Clock::advance(RtcViewBinding::stalledAfter);
    EXPECT_FALSE(view.hasPicture()) << "frames stopped";
    paint();
    EXPECT_TRUE(view.hasPicture());
    view.setUid("u3");
    EXPECT_FALSE(view.hasPicture()) << "what the surface shows is the last user's";
    // The new user's first frame comes after a full stall period and counts at once; the time
    // spent waiting is not held against it.
    Clock::advance(RtcViewBinding::stalledAfter);
    paint();
    EXPECT_TRUE(view.hasPicture());
}

// Two local views compete for the one number that the engine remembers. The later one wins, and
// the earlier may clear the number only while it is still its own.
TEST_F(ViewBinding, TheLocalViewRecordsItsNumberAndOnlyItsOwnUnbindCounts)
{
    RtcViewBinding older;
    older.setController({.rtcEngine = engine.get()});
    older.setSink(&surface);
    QObject newerSurface;
    auto newer = std::make_unique<RtcViewBinding>();
    newer->setController({.rtcEngine = engine.get()});
    newer->setSink(&newerSurface);
    EXPECT_EQ(engine->localViewId(), newer->nativeViewId());
    EXPECT_TRUE(room->calls.isEmpty()) << "no preview before the engine has joined";

    // Taking the engine away makes the older view unbind. The number recorded is the newer view's
    // by now, so it has to stay.
    older.setController({.rtcEngine = nullptr});
    EXPECT_EQ(engine->localViewId(), newer->nativeViewId())
        << "a view that another has replaced unbinds nothing";
    newer.reset();
    EXPECT_EQ(engine->localViewId(), std::nullopt);
}

TEST(CapturePermission, IsGrantedAtOnceOnTheDesktop)
{
    EXPECT_EQ(requestCapturePermission(CapturePermission::microphone), PermissionStatus::granted);
    EXPECT_EQ(requestCapturePermission(CapturePermission::camera), PermissionStatus::granted);
}

} // namespace
} // namespace jorvex
