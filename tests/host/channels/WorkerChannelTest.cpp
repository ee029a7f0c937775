#include "host/ChannelTest.h"
#include "host/channels/DetachedWork.h"

#include <QtEndian>

namespace jorvex::host {
namespace {

using channel::workerChannel;

class WorkerJobs : public ChannelTest {
protected:
    ~WorkerJobs() override
    {
        waitUntil([] { return !isDetachedWorkRunning(); });
    }

    /// Makes a media file from one of FFmpeg's generators.
    QString generate(const QString& name, const QString& source, const QStringList& options = {})
    {
        const auto path = folder.filePath(name);
        runProgram("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", source} + options << path);
        return path;
    }

    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray run(const QString& method, const QVariant& argument)
    {
        const auto answer = send(workerChannel, method, argument);
        EXPECT_TRUE(waitUntil([&] { return answer.isDone(); }, 120s));
        EXPECT_TRUE(answer.result().isSuccess());
        return answer.result().value.toByteArray();
    }

    QImage cover(const QVariant& argument) { return QImage::fromData(run("jpeg", argument), "JPEG"); }

    bool isRefusedAtOnce(const QString& method, const QVariant& argument)
    {
        auto answer = std::make_shared<QString>();
        messenger.invoke(workerChannel, {method, argument},
                         [answer](auto result) { *answer = describe(result); });
        return *answer == "null";
    }
};

TEST_F(WorkerJobs, RefuseBadArgumentsAndAFifthCallAtOnce)
{
    constexpr int mebibyte = 1 << 20;
    const std::pair<QString, QVariant> refused[] = {
        {"jpeg", ""},
        {"jpeg", QByteArray("/a.mp4")},
        {"jpeg", {}},
        {"decodeVoice", "text"},
        {"decodeVoice", QByteArray()},
        {"decodeVoice", QByteArray(16 * mebibyte + 1, 0)},
        {"screenshotText", QByteArray(64 * mebibyte + 1, 0)},
    };
    for (const auto& [method, argument] : refused)
        EXPECT_TRUE(isRefusedAtOnce(method, argument)) << qPrintable(method);

    EXPECT_FALSE(isRefusedAtOnce("decodeVoice", QByteArray(16 * mebibyte, 0)));
    EXPECT_FALSE(isRefusedAtOnce("screenshotText", QByteArray(64 * mebibyte, 0)));
    EXPECT_FALSE(isRefusedAtOnce("jpeg", "relative.mp4"));
    const auto fourth = send(workerChannel, "jpeg", "relative.mp4");
    EXPECT_TRUE(isRefusedAtOnce("jpeg", "fifth.mp4"));
    EXPECT_EQ(describe(await(fourth)), "null");
    EXPECT_FALSE(isRefusedAtOnce("jpeg", "sixth.mp4"));
}

TEST_F(WorkerJobs, AreNeverAnsweredOnceTheChannelIsGone)
{
    messenger.invoke(workerChannel, {"jpeg", "a.mp4"}, [](auto) { ADD_FAILURE() << "answered"; });
    channels.reset();
    EXPECT_EVENTUALLY(isDetachedWorkRunning(), IsFalse());
    settle();
}

TEST_F(WorkerJobs, AnswerNullWithoutTheirLibrary)
{
    const auto video = generate("a.mp4", "color=red:s=64x64:d=0.2");
    channels.emplace(window, messenger, folder.path());
    EXPECT_EQ(describe(call(workerChannel, "jpeg", video)), "null");
}

TEST_F(WorkerJobs, CoversAreShrunkButNeverEnlarged)
{
    const std::pair<QString, QSize> cases[] = {
        {"1920x1080", {480, 270}}, {"1080x1920", {270, 480}}, {"322x240", {322, 240}},
        {"3000x2", {480, 1}},      {"10000x100", {0, 0}},
    };
    for (const auto& [size, expected] : cases) {
        const auto video = generate("封面.mkv", "color=red:d=0.04:s=" + size, {"-c:v", "mjpeg"});
        EXPECT_EQ(cover(video).size(), expected) << qPrintable(size);
    }
    EXPECT_EQ(cover(writeFile(folder.filePath("photo"), encoded(filled({1000, 500}, Qt::red), "PNG"))).size(),
              QSize(320, 160));
}

TEST_F(WorkerJobs, CoversShowTheFrameAtTheirPosition)
{
    const auto video = generate("a.mp4", "color=black:s=64x64:d=0.08[a];color=red:s=64x64:d=1.4[b];"
                                         "color=blue:s=64x64:d=1[c];[a][b][c]concat=n=3");
    const auto at = [&](int position) { return QVariantMap{{"path", video}, {"positionMs", position}}; };
    EXPECT_GT(qRed(cover(video).pixel(9, 9)), 200);
    EXPECT_LT(qGray(cover(at(0)).pixel(9, 9)), 20);
    EXPECT_GT(qBlue(cover(at(1600)).pixel(9, 9)), 200);
    EXPECT_GT(qBlue(cover(at(9000)).pixel(9, 9)), 200);
}

TEST_F(WorkerJobs, CoversStandUpright)
{
    const auto lying = generate("a.mp4", "color=blue:s=64x32:d=0.2,drawbox=w=32:h=32:c=red:t=fill");
    const auto turned = folder.filePath("turned.mp4");
    runProgram("ffmpeg", {"-v", "error", "-i", lying, "-c", "copy", "-metadata:s:v", "rotate=90", turned});
    const auto player = QImage::fromData(runProgram(
        "ffmpeg", {"-v", "error", "-i", turned, "-frames:v", "1", "-c:v", "png", "-f", "image2pipe", "-"}));
    const auto picture = cover(turned);
    ASSERT_EQ(picture.size(), QSize(32, 64));
    EXPECT_NEAR(qRed(picture.pixel(16, 8)), qRed(player.pixel(16, 8)), 30);
}

TEST_F(WorkerJobs, CoversComeOnlyFromSoundLocalFiles)
{
    const auto video = generate("a.mp4", "testsrc=d=0.5");
    ASSERT_FALSE(cover(video).isNull());
    const QString unusable[] = {
        QDir::current().relativeFilePath(video),
        '/' + video,
        "file://" + video,
        folder.path(),
        "/dev/zero",
        writeFile(folder.filePath("cut.mp4"), contentsOf(video).left(600)),
        writeFile(folder.filePath("list.mp4"), "ffconcat version 1.0\nfile a.mp4\n"),
        writeFile(folder.filePath("list.m3u8"),
                  "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\na.mp4\n#EXT-X-ENDLIST\n"),
        generate("voice.m4a", "sine=d=0.2"),
    };
    for (const auto& path : unusable)
        EXPECT_EQ(describe(call(workerChannel, "jpeg", path)), "null") << qPrintable(path);
}

TEST_F(WorkerJobs, VoiceBecomesAWavFileWithThePlainHeader)
{
    const auto reference = generate("plain.wav", "sine=r=16000:d=1", {"-bitexact"});
    const auto wav = run("decodeVoice", contentsOf(generate("a.flac", "sine=r=16000:d=1")));
    EXPECT_EQ(wav.size(), 32'044);
    EXPECT_EQ(wav, contentsOf(reference));

    const auto lossy = run("decodeVoice", contentsOf(generate("a.m4a", "sine=r=48000:d=1", {"-ac", "2"})));
    ASSERT_NEAR(lossy.size(), 192'044, 8'192);
    EXPECT_EQ(qFromLittleEndian<quint32>(lossy.data() + 28), 192'000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(lossy.data() + 40), lossy.size() - 44);
    const auto* samples = reinterpret_cast<const qint16*>(lossy.data() + 44);
    EXPECT_NEAR(*std::max_element(samples + 20'000, samples + 30'000), 2'896, 300);
}

TEST_F(WorkerJobs, VoiceOutsideTheLimitsIsRefused)
{
    const struct {
        QString name, source;
        QStringList options;
        bool accepted;
    } cases[] = {
        {"a.wav", "sine=d=0.1:r=8000", {}, true},
        {"a.wav", "sine=d=0.1:r=96000", {}, true},
        {"a.wav", "sine=d=0.1:r=7999", {}, false},
        {"a.wav", "sine=d=0.1:r=96001", {}, false},
        {"a.wav", "sine=d=0.1", {"-ac", "3"}, false},
        {"a.wav", "sine=d=0.1", {"-c:a", "pcm_s24le"}, false},
        {"a.wav", "sine=d=0.1", {"-frames:a", "0"}, false},
        {"a.flac", "anullsrc=r=48000:d=132", {"-sample_fmt", "s16"}, false},
        {"a.mp4", "color=d=0.1", {}, false},
    };
    for (const auto& [name, source, options, accepted] : cases) {
        EXPECT_EQ(!run("decodeVoice", contentsOf(generate(name, source, options))).isEmpty(), accepted)
            << qPrintable(source + options.join(' '));
    }
    EXPECT_EQ(run("decodeVoice", QByteArray("not a recording at all")), "");
}

QImage screenshotOf(const QString& text, QColor ink, QColor paper)
{
    auto picture = filled({420, 120}, paper);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(18);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(picture.rect().adjusted(12, 12, 0, 0), text);
    painter.end();
    return picture;
}

TEST_F(WorkerJobs, TextIsRecognisedInChineseAndEnglish)
{
    const QString text = "Meet me at the station\n今天下午三点开会\n請記得帶電腦";
    EXPECT_EQ(QString(run("screenshotText", encoded(screenshotOf(text, Qt::black, Qt::transparent), "PNG"))),
              text);
    EXPECT_EQ(QString(run("screenshotText", encoded(screenshotOf(text, Qt::white, "#202428"), "PNG"))), text);
}

TEST_F(WorkerJobs, PicturesWithoutReadableTextGiveNull)
{
    const auto words = screenshotOf("Hello world", Qt::black, Qt::white);
    EXPECT_EQ(run("screenshotText", encoded(filled({300, 200}, Qt::white), "PNG")), "");
    EXPECT_EQ(run("screenshotText", encoded(words, "PNG").left(300)), "");
    EXPECT_EQ(run("screenshotText", encoded(words.copy(0, 0, 10'001, 120), "PNG")), "");
}

} // namespace
} // namespace jorvex::host
