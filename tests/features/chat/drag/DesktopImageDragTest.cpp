/*
 * Drags a hosted file out of a chat and checks what is left on disk when the pointer is let go
 * over the desktop, over another target or while the file is still loading. The DragOut fixture
 * plays the native host: its handler records the path given to dragFile and answers the other call
 * with a folder for one point only. start() gives the outcome to wait for, while release() and
 * cancel() may come when the server still holds the download. Time moves only when a test advances
 * the frozen clock.
 */
#include "features/chat/drag/DesktopImageDrag.h"
#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "core/utils/Directories.h"
#include "support/media/MediaTest.h"

#include <QDir>

namespace jorvex {
namespace {

class DragOut : public MediaTest {
protected:
    // The handler compares with whole numbers, so -10.4 has to reach it as -10; rounded down to
    // -11 it would be answered with an empty folder.
    static constexpr QPointF onDesktop{-10.4, 5};
    static constexpr QPointF elsewhere{10, 5};

    DragOut()
    {
        Clock::freeze();
        hostChannelsProvider().attach(host);
        // nativeAnswer is read when the call comes in, so a test sets it before start().
        host.setHandler(channel::clipboardChannel,
                        [this](const channel::MethodCall& call, const auto& reply) {
                            if (call.method == "dragFile") {
                                dragged = call.arguments.toString();
                                reply(channel::MethodResult::success(nativeAnswer));
                            } else {
                                const bool isOnDesktop = call.arguments == QVariantList{-10, 5};
                                reply(channel::MethodResult::success(isOnDesktop ? desktop.path() : ""));
                            }
                        });
    }

    std::shared_ptr<DesktopImageDrag> video()
    {
        return std::make_shared<DesktopImageDrag>(MediaReference::remote(hosted("videos", "a.mov", bytes)),
                                                  true);
    }

    // A .part file is listed too, so an empty list means that no reservation is left either.
    QStringList desktopFiles() const { return QDir(desktop.path()).entryList(QDir::Files); }

    const QByteArray bytes = noiseBytes(5000);
    const QDir desktop{ensureDirectory(scratchPath("desktop"))};
    channel::Messenger host;
    QVariant nativeAnswer;
    QString dragged;
};

TEST_F(DragOut, ATargetGetsTwoMinutesToTakeItsCopy)
{
    nativeAnswer = true;
    EXPECT_TRUE(await(video()->start()));
    EXPECT_THAT(dragged.toStdString(), MatchesRegex(".*/jorvex-video-[-0-9a-f]{36}\\.mov"));
    // After 119 seconds the file must still be whole; one more second makes the 120 after which it
    // goes.
    Clock::advance(119s);
    settle();
    EXPECT_EQ(contentOf(dragged), bytes);
    Clock::advance(1s);
    EXPECT_EVENTUALLY(temporaryFiles(), IsEmpty());

    nativeAnswer = false;
    EXPECT_FALSE(await(video()->start()));
    EXPECT_THAT(temporaryFiles(), IsEmpty());

    // This still holds the path from the drags above. Emptied here, it shows that no path is
    // handed over for a local file.
    dragged.clear();
    const auto local = MediaReference::localFile(scratchFile("own.png", bytes));
    EXPECT_FALSE(await(std::make_shared<DesktopImageDrag>(local, false)->start()));
    EXPECT_EQ(dragged, "");
}

TEST_F(DragOut, AnEarlyReleaseOverTheDesktopSavesOnceTheDownloadEnds)
{
    server.faults().hold("GET /uploads/*");
    auto drag = video();
    const auto outcome = drag->start();
    drag->release(onDesktop);
    // The test gives up its only reference, so the pending work has to keep the object alive until
    // the outcome is there.
    drag.reset();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    const auto reserved = desktopFiles().value(0);
    EXPECT_TRUE(reserved.endsWith(".mov.part"));

    server.faults().release();
    EXPECT_TRUE(await(outcome));
    // chopped(5) takes off ".part": what was reserved as x.mov.part ends as x.mov.
    EXPECT_THAT(desktopFiles(), ElementsAre(reserved.chopped(5)));
    EXPECT_EQ(contentOf(desktop.filePath(reserved.chopped(5))), bytes);
    EXPECT_EQ(dragged, "");
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(DragOut, WhatDoesNotArriveLeavesNoFileBehind)
{
    // Each case disturbs a held download in another way. Only the release elsewhere reserves
    // nothing; in the others dropReserved() still says true after the reserved file is gone.
    const struct {
        QPointF releasedAt;
        std::function<void(DesktopImageDrag&)> meanwhile;
        bool reserves;
    } cases[] = {
        {elsewhere, [](auto&) {}, false},
        {onDesktop, [](auto& drag) { drag.cancel(); }, true},
        {onDesktop, [&](auto&) { QFile::remove(desktop.filePath(desktopFiles().value(0))); }, true},
        {onDesktop, [&](auto&) { become("bob"); }, true},
    };
    for (const auto& [releasedAt, meanwhile, reserves] : cases) {
        server.faults().hold("GET /uploads/*");
        const auto drag = video();
        const auto outcome = drag->start();
        drag->release(releasedAt);
        ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
        meanwhile(*drag);
        server.faults().release();
        EXPECT_FALSE(await(outcome));
        EXPECT_EQ(drag->dropReserved(), reserves);
        EXPECT_THAT(desktopFiles() + temporaryFiles(), IsEmpty());
    }

    // A long press that never becomes a drag.
    auto drag = video();
    drag->prepare();
    EXPECT_EVENTUALLY(temporaryFiles(), SizeIs(1));
    // The pointer taken out by the exchange lives until the end of this statement, so cancel()
    // runs on a live object, and the cleanup awaited below cannot count on the test still owning
    // it.
    std::exchange(drag, nullptr)->cancel();
    EXPECT_EVENTUALLY(temporaryFiles(), IsEmpty());
}

} // namespace
} // namespace jorvex
