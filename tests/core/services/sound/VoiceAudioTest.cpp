/*
 * Checks the reading of a recording's length from its M4A boxes and the raising of quiet WAV
 * speech. The helpers build both formats byte by byte, so that a single field can be made wrong at
 * a time.
 */
#include "core/services/sound/voice/VoiceAudio.h"

#include "support/Testing.h"

#include <QtEndian>

namespace jorvex {
namespace {

// Copies the value as it lies in memory; callers put it into the byte order of the format first.
template <class T>
QByteArray bytesOf(T value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

QByteArray big32(qint64 value)
{
    return bytesOf(qToBigEndian(quint32(value)));
}

QByteArray big64(qint64 value)
{
    return bytesOf(qToBigEndian(value));
}

QByteArray box(const char* type, const QByteArray& body)
{
    // The size counts its own four bytes and the four of the type: "mdat" with "sound" gives 8 + 5
    // = 13.
    return big32(body.size() + 8) + type + body;
}

QByteArray track(qint64 timescale, qint64 ticks, char version = 0, const char* handler = "soun")
{
    // After the version come 3 bytes of flags and two times, of 4 bytes each or 8 in version 1: 3
    // + 2 * 4 = 11 and 3 + 2 * 8 = 19. Any other version gets the short layout.
    const QByteArray header = version + QByteArray(version == 1 ? 19 : 11, 0) + big32(timescale) +
                              (version == 1 ? big64(ticks) : big32(ticks));
    return box("trak", box("mdia", box("mdhd", header) + box("hdlr", QByteArray(8, 0) + handler)));
}

QByteArray wav(const QList<qint16>& samples, quint16 bits = 16)
{
    // A 44-byte header in which only the fields set here are filled: format 1 for PCM, the bits
    // per sample and the size of the data in bytes.
    auto file = QByteArray(44, 0).replace(0, 4, "RIFF").replace(8, 4, "WAVE");
    file.replace(20, 2, bytesOf(qToLittleEndian<quint16>(1)));
    file.replace(34, 2, bytesOf(qToLittleEndian(bits)));
    file.replace(40, 4, bytesOf(qToLittleEndian(quint32(samples.size() * 2))));
    for (const auto sample : samples)
        file += bytesOf(qToLittleEndian(sample));
    return file;
}

TEST(RecordedM4aDuration, IsThatOfTheFirstPlausibleSoundTrack)
{
    const auto data = box("mdat", "sound");
    const auto movie = box("moov", track(1000, 700));
    const auto with = [&](const QByteArray& tracks) -> QByteArray { return data + box("moov", tracks); };
    // Ticks become milliseconds by rounding to the nearest: 22027 / 44.1 is 499.48 and 22029 /
    // 44.1 is 499.52. Six minutes is the longest length accepted, and -1 stands for no result.
    const struct {
        const char* name;
        QByteArray file;
        int milliseconds;
    } cases[] = {
        {"rounded down", with(track(44100, 22027)), 499},
        {"rounded up", with(track(44100, 22029)), 500},
        {"wide header", with(track(44100, 22029, 1)), 500},
        {"after a video track", with(track(1000, 900, 0, "vide") + track(1000, 700)), 700},
        {"six minutes", with(track(1000, 360'001) + track(1000, 360'000)), 360'000},
        {"open-ended box", movie + big32(0) + "mdat" + "sound", 700},
        {"64-bit size", big32(1) + "mdat" + big64(17) + "x" + movie, 700},
        {"video only", with(track(1000, 900, 0, "vide")), -1},
        {"no timescale", with(track(0, 700)), -1},
        {"negative", with(track(1000, -700, 1)), -1},
        {"enormous", with(track(1, std::numeric_limits<qint64>::max(), 1)), -1},
        {"unknown version", with(track(1000, 700, 2)), -1},
        {"empty media data", box("mdat", "") + movie, -1},
        {"overlong box", data + big32(1) + "free" + big64(-1) + movie, -1},
    };
    for (const auto& [name, file, milliseconds] : cases)
        EXPECT_EQ(recordedM4aDuration(file).value_or(-1ms).count(), milliseconds) << name;

    const QByteArray whole = data + movie;
    // A file cut off at any byte must give no length, even where only the end of the last box is
    // lacking.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(recordedM4aDuration(whole.left(length))) << length;
}

TEST(LiftQuietVoice, RaisesSpeechWithoutClippingAndLeavesTheRest)
{
    EXPECT_EQ(liftQuietVoice(wav({2300, -2300, 5})), wav({4600, -4600, 10}));
    // The many quiet samples set a gain of 4, so 200 becomes 800 and 6000 becomes 24000; the two
    // extreme samples stop at 31875 instead of overflowing.
    EXPECT_EQ(liftQuietVoice(wav(QList<qint16>{32767, -32768, 6000} + QList<qint16>(9000, 200))),
              wav(QList<qint16>{31875, -31875, 24000} + QList<qint16>(9000, 800)));

    // In turn: too quiet, loud enough already, not 16 bits, no samples, less data than the header
    // says, and no full header.
    for (const auto& untouched : {wav({127, -127}), wav({4600, -9000}), wav({200, 200}, 8), wav({}),
                                  wav({200, 200}).chopped(2), QByteArray("RIFF")})
        EXPECT_EQ(liftQuietVoice(untouched), untouched);
}

} // namespace
} // namespace jorvex
