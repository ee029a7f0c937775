/*
 * Describes each tone in one table, indexed by the enum's value, and derives stored names, labels
 * and asset paths from it. It also lists which tones each kind of alert offers, and reads and
 * writes the user's choice by name, with a numeric key kept beside it for message tones.
 */
#include "core/services/sound/tones/SoundOption.h"

namespace jorvex {
namespace {

// The name is the identity that goes into the preferences; the file is only where the sound lies,
// and is null for an option without a bundled one.
struct Tone {
    const char* name;
    const char* zhCN;
    const char* zhTW;
    const char* en;
    // Rows without a fifth value take their name: "dew" plays dew.mp3, while "coin" names
    // desktop_crisp.
    const char* file = name;
};

/// In the order of SoundOption.
constexpr Tone tones[] = {
    {"coin", "金币", "金幣", "Coin", "desktop_crisp"},
    {"crisp", "清脆", "清脆", "Crisp", "coin"},
    {"none", "无", "無", "None", nullptr},
    {"dew", "露珠", "露珠", "Dew"},
    {"wood", "木音", "木音", "Wood"},
    {"star", "星光", "星光", "Starlight"},
    {"classic", "经典", "經典", "Classic", "ringtone"},
    {"breeze", "清风", "清風", "Breeze"},
    {"harbor", "海湾", "海灣", "Harbor"},
    {"device", "系统铃声", "系統鈴聲", "System tone", nullptr},
    {"doorbell", "经典叮咚", "經典叮咚", "Ding dong"},
    {"pager", "双短音", "雙短音", "Double beep"},
    {"telephone", "老式电话", "老式電話", "Telephone"},
    {"bells", "双铃", "雙鈴", "Twin bells"},
    {"tritone", "经典三音", "經典三音", "Triple chime"},
    {"bubble", "气泡", "氣泡", "Bubble pop"},
    {"knock", "敲门", "敲門", "Knock"},
    {"whistle", "口哨", "口哨", "Whistle"},
    {"glass", "碰杯", "碰杯", "Clink"},
    {"radio", "对讲机", "對講機", "Walkie-talkie"},
    {"marimba", "木琴", "木琴", "Marimba"},
    {"drop", "水滴", "水滴", "Raindrops"},
    {"deskphone", "座机双响", "座機雙響", "Desk phone"},
    {"digital", "电子振铃", "電子振鈴", "Digital ring"},
    {"clock", "时钟报时", "時鐘報時", "Clock chimes"},
    {"musicbox", "八音盒", "八音盒", "Music box"},
    {"piano", "晨间钢琴", "晨間鋼琴", "Morning piano"},
    {"guitar", "吉他拨弦", "吉他撥弦", "Plucked strings"},
    {"pulse", "节拍", "節拍", "Pulse"},
    {"windchime", "风铃", "風鈴", "Wind chimes"},
    {"bicycle", "单车铃", "單車鈴", "Bicycle bell"},
    {"ringback", "电话回铃", "電話回鈴", "Ringback"},
};
// Catches a row too many or too few, but not two rows swapped.
static_assert(std::size(tones) == size_t(SoundOption::ringback) + 1);

/// In the order of AlertKind.
constexpr const char* toneKeys[] = {"notification_sound_name", "incoming_voice_sound",
                                    "incoming_video_sound"};
/// Older versions knew three message tones, and stored the position.
constexpr auto olderToneKey = "notification_sound_type";

// The option none is at position 2, so 0, 1 and 2 qualify: coin, crisp and none.
bool isOlderTone(qint64 position)
{
    return position >= 0 && position <= qint64(SoundOption::none);
}

} // namespace

// Renaming a tone makes choices stored under the old name unknown to readTone(), which then falls
// back to the kind's first tone.
QString soundName(SoundOption option)
{
    return tones[size_t(option)].name;
}

QString localizedLabel(SoundOption option, AppLanguage language)
{
    const auto& tone = tones[size_t(option)];
    return pickText(tone.zhCN, tone.zhTW, tone.en, language);
}

// Empty for none and device; callers test for that before playing.
QString soundAsset(SoundOption option)
{
    const char* file = tones[size_t(option)].file;
    return file ? QString(":/assets/sounds/%1.mp3").arg(file) : QString();
}

const QList<SoundOption>& allowedTones(AlertKind kind)
{
    using enum SoundOption;
    static const QList messageTones{coin,  crisp,   dew,   wood,  star,    doorbell, pager,   tritone, bubble,
                                    knock, whistle, glass, radio, marimba, drop,     bicycle, none};
    static const QList ringtones{classic,  breeze, harbor, telephone, bells,     deskphone, digital, clock,
                                 musicbox, piano,  guitar, pulse,     windchime, ringback,  none};
    return kind == AlertKind::message ? messageTones : ringtones;
}

template <class Store>
SoundOption readTone(AlertKind kind, const Store& preferences)
{
    const auto name = preferences.string(toneKeys[size_t(kind)]);
    // Tested apart, because the search through the allowed tones would not find it.
    if (name == soundName(SoundOption::device))
        return SoundOption::device;
    // The stored position counts only for messages and only while no name is stored: 1 gives
    // crisp, and with neither key the 0 gives coin.
    if (const auto position = preferences.integer(olderToneKey).value_or(0);
        !name && kind == AlertKind::message && isOlderTone(position))
        return SoundOption(position);
    const auto& allowed = allowedTones(kind);
    // A name that is absent, unknown or of the other kind gives the first tone: "piano" stored for
    // messages becomes coin.
    const auto found = std::ranges::find(allowed, name.value_or(QString()), soundName);
    return found == allowed.end() ? allowed.first() : *found;
}

template <class Store>
void writeTone(AlertKind kind, SoundOption option, Store& preferences)
{
    preferences.setString(toneKeys[size_t(kind)], soundName(option));
    // Keeps the numeric key in step with the name: none is stored as 2, while glass, which has no
    // such position, is stored as 0.
    if (kind == AlertKind::message)
        preferences.setInteger(olderToneKey, isOlderTone(qint64(option)) ? qint64(option) : 0);
}

template SoundOption readTone(AlertKind, const Preferences&);
template SoundOption readTone(AlertKind, const AccountPreferences&);
template void writeTone(AlertKind, SoundOption, Preferences&);
template void writeTone(AlertKind, SoundOption, AccountPreferences&);

} // namespace jorvex
