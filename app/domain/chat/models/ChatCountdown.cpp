/*
 * Reads countdown cards out of text messages, and adds, finds and strips the marker of GIF
 * captions. Both go by exact text: what misses the form by one character counts as ordinary text.
 */
#include "domain/chat/models/ChatCountdown.h"

#include "core/utils/Text.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

constexpr int maxTextUnits = 550;
constexpr int maxTitleUnits = 512;
const auto gifMarker = QStringLiteral("[同步倒计时 GIF]");

QString colorKeyOf(const QString& label)
{
    return label == u"红金" ? "red" : label == u"绿色" ? "green" : "blue";
}

} // namespace

std::optional<ChatCountdown> ChatCountdown::tryParse(const QString& text)
{
    static const QRegularExpression grammar(
        R"(\A\[倒计时 · ([1-9][0-9]{0,4})秒 · (红金|绿色|蓝色)\] (.+)\z)");
    if (text.size() > maxTextUnits || !text.startsWith(u"[倒计时 · "))
        return std::nullopt;
    const auto match = grammar.match(text);
    const int seconds = match.captured(1).toInt();
    // The grammar lets through up to 99999 seconds, hence the limit here. "[倒计时 · 90秒 · 红金] 晚饭"
    // gives the title 晚饭, 90 seconds and "red".
    if (!match.hasMatch() || seconds > maxSeconds || !validTitle(match.captured(3)))
        return std::nullopt;
    return ChatCountdown{match.captured(3), seconds, colorKeyOf(match.captured(2))};
}

bool ChatCountdown::validTitle(const QString& title)
{
    static const QRegularExpression controls(R"([\x00-\x1f\x7f-\x9f\x{2028}-\x{202e}\x{2066}-\x{2069}])");
    return !title.isEmpty() && title.size() <= maxTitleUnits && title == title.trimmed() &&
           title.isValidUtf16() && !title.contains(controls) && graphemeCount(title) <= maxTitleCharacters;
}

bool isCountdownGif(const QString& caption)
{
    return caption == gifMarker || caption.startsWith(gifMarker + '\n');
}

QString gifDisplayCaption(const QString& caption)
{
    // The extra one drops the line break; for the marker alone, mid() starts past the end and
    // gives an empty caption.
    return isCountdownGif(caption) ? caption.mid(gifMarker.size() + 1) : caption;
}

QString countdownGifCaption(const QString& caption)
{
    // A marker already there is taken off first, so marking twice adds only one.
    const auto shown = gifDisplayCaption(caption);
    return shown.isEmpty() ? gifMarker : gifMarker + '\n' + shown;
}

} // namespace jorvex
