/*
 * Works on raw audio bytes: finds the length of a recorded m4a and makes a quiet WAV louder. The
 * length comes from walking nested boxes, from moov through trak and mdia to the media header of a
 * sound track. The gain is measured over the whole file first and then applied sample by sample,
 * with a soft knee for loud peaks. Nothing is shared between calls, and input of an unexpected
 * shape gives an empty result or comes back unchanged.
 */
#include "core/services/sound/voice/VoiceAudio.h"

#include <QList>
#include <QtEndian>

#include <cmath>

namespace jorvex {
namespace {

constexpr qint64 longestTrackSeconds = 360;

constexpr qsizetype wavHeaderSize = 44;
/// Samples below this are the pauses between words, which say nothing of how loud the voice is.
constexpr int noiseFloor = 128;
constexpr double speakingLevel = 4600;
constexpr double greatestGain = 4;
constexpr double kneeStart = 24000;
constexpr double kneeRange = 8500;

/// The bodies of the boxes of one type. The walk ends at the first box that does not fit.
QList<QByteArrayView> boxes(QByteArrayView range, QByteArrayView type)
{
    QList<QByteArrayView> bodies;
    while (range.size() >= 8) {
        quint64 size = qFromBigEndian<quint32>(range.data());
        // A size field of 1 announces a 64-bit size after the type, and 0 means that the box runs
        // to the end of its range.
        const qsizetype header = size == 1 ? 16 : 8;
        if (range.size() < header)
            break;
        if (size == 1)
            size = qFromBigEndian<quint64>(range.data() + 8);
        else if (size == 0)
            size = range.size();
        // A box at least as long as its header moves the walk forward, and one no longer than the
        // range keeps the slices below in bounds.
        if (size < quint64(header) || size > quint64(range.size()))
            break;
        if (range.sliced(4, 4) == type)
            bodies.append(range.first(qsizetype(size)).sliced(header));
        range = range.sliced(qsizetype(size));
    }
    return bodies;
}

QList<QByteArrayView> boxes(const QList<QByteArrayView>& parents, QByteArrayView type)
{
    QList<QByteArrayView> bodies;
    for (const auto parent : parents)
        bodies += boxes(parent, type);
    return bodies;
}

bool isSoundHandler(QByteArrayView handler)
{
    return handler.size() >= 12 && handler.sliced(8, 4) == QByteArrayView("soun");
}

std::optional<Duration> trackDuration(QByteArrayView header)
{
    // Version 1 headers hold 64-bit times, which moves the timescale and the duration to later
    // offsets.
    const bool wide = header.startsWith('\1');
    if ((!wide && !header.startsWith('\0')) || header.size() < (wide ? 32 : 20))
        return std::nullopt;
    const qint64 timescale = qFromBigEndian<quint32>(header.data() + (wide ? 20 : 12));
    const qint64 ticks =
        wide ? qFromBigEndian<qint64>(header.data() + 24) : qFromBigEndian<quint32>(header.data() + 16);
    // A timescale of zero fails here too, as any positive tick count exceeds zero, so the division
    // below is defined.
    if (ticks <= 0 || ticks > longestTrackSeconds * timescale)
        return std::nullopt;
    // Rounds to the nearest millisecond: 66150 ticks at 44100 per second give 1500.
    return Duration((ticks * 2000 + timescale) / (2 * timescale));
}

bool isPlainPcm(const QByteArray& wav)
{
    // The size test comes first, so the reads at fixed offsets stay in bounds. The data length
    // must equal what follows the 44 bytes, so a file with further chunks does not pass.
    return wav.size() > wavHeaderSize && wav.size() % 2 == 0 && wav.startsWith("RIFF") &&
           wav.mid(8, 4) == "WAVE" && qFromLittleEndian<quint16>(wav.data() + 20) == 1 &&
           qFromLittleEndian<quint16>(wav.data() + 34) == 16 &&
           qFromLittleEndian<quint32>(wav.data() + 40) == wav.size() - wavHeaderSize;
}

double gainFor(const QByteArray& wav)
{
    double squares = 0;
    qint64 count = 0;
    for (auto at = wavHeaderSize; at < wav.size(); at += 2) {
        const int sample = qFromLittleEndian<qint16>(wav.data() + at);
        if (std::abs(sample) >= noiseFloor) {
            squares += sample * sample;
            ++count;
        }
    }
    // Uses the root mean square of the counted samples: 2300 gives a gain of 2, while 500 would
    // give 9.2 and is held at 4. With nothing but pauses the gain is 1.
    return count == 0 ? 1 : std::min(speakingLevel / std::sqrt(squares / double(count)), greatestGain);
}

} // namespace

std::optional<Duration> recordedM4aDuration(QByteArrayView bytes)
{
    // This also holds for an empty list, so a file with no mdat box is turned away as well.
    if (std::ranges::all_of(boxes(bytes, "mdat"), &QByteArrayView::isEmpty))
        return std::nullopt;
    for (const auto media : boxes(boxes(boxes(bytes, "moov"), "trak"), "mdia")) {
        if (std::ranges::none_of(boxes(media, "hdlr"), isSoundHandler))
            continue;
        for (const auto header : boxes(media, "mdhd")) {
            if (const auto duration = trackDuration(header))
                return duration;
        }
    }
    return std::nullopt;
}

QByteArray liftQuietVoice(QByteArray wav)
{
    const double gain = isPlainPcm(wav) ? gainFor(wav) : 1;
    if (gain <= 1)
        return wav;
    char* const end = wav.data() + wav.size();
    for (char* at = wav.data() + wavHeaderSize; at < end; at += 2) {
        const int sample = qFromLittleEndian<qint16>(at);
        double level = std::abs(sample) * gain;
        // Above the knee the level approaches 32500 without reaching it, so it fits 16 bits: 32500
        // becomes 24000 + 8500 / 2 = 28250.
        if (const double excess = level - kneeStart; excess > 0)
            level = kneeStart + excess / (excess / kneeRange + 1);
        qToLittleEndian(qint16(std::lround(std::copysign(level, sample))), at);
    }
    return wav;
}

} // namespace jorvex
