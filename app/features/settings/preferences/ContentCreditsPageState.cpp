/*
 * Supplies the credits as one fixed Markdown text and decides which of its links may open. A
 * tapped link passes through opensCreditLink() before it reaches the browser helper.
 */
#include "features/settings/preferences/ContentCreditsPageState.h"

#include "shared/views/text/Links.h"

#include <QUrl>

namespace jorvex {

QString ContentCreditsPageState::document()
{
    // The blank lines separate Markdown paragraphs, so each `\n\n` matters. A link added here must
    // be https, or openLink() will ignore it.
    return QStringLiteral(
        "# 素材来源与许可 / Content credits\n\n"
        "## 动态表情 / Animated emoji\n\n"
        "动态表情的画面取自 Noto Color Emoji 字体（© Google Inc.），依据 **SIL Open Font License 1.1** "
        "使用；动画由本应用自行制作。\n\n"
        "The pictures of the animated emoji come from the Noto Color Emoji font (© Google Inc.), used under the "
        "**SIL Open Font License 1.1**. Their motion is our own.\n\n"
        "## 图标 / Icons\n\n"
        "图标取自 Material Icons 字体（© Google Inc.），依据 **Apache License 2.0** 使用。\n\n"
        "Icons come from the Material Icons font (© Google Inc.), used under the **Apache License 2.0**.\n\n"
        "- [许可说明 / SIL Open Font License 1.1](https://openfontlicense.org/open-font-license-official-text/)\n"
        "- [许可说明 / Apache License 2.0](https://www.apache.org/licenses/LICENSE-2.0)\n\n"
        "## 提示音 / Notification sounds\n\n"
        "本应用的消息提示音和来电铃声均由数学波形合成，未采样任何第三方录音。\n\n"
        "The message tones and ringtones are synthesized from mathematical waveforms, without third-party audio "
        "samples.\n\n"
        "## 用户内容 / User content\n\n"
        "用户上传的文字、图片、视频等内容的权利归相应权利人所有。本页不是这些内容的授权证明。涉嫌侵权内容可通过应用内举报反馈。\n\n"
        "Rights in user-uploaded content remain with the respective rights holders. This page does not grant a "
        "license to that content. Report suspected infringement in the app.\n");
}

bool opensCreditLink(const QString& link)
{
    // Strict parsing rejects a malformed address, such as one with a bare space, where the default
    // mode would repair it.
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

void ContentCreditsPageState::openLink(const QString& link)
{
    // A refused link is dropped without a message.
    if (opensCreditLink(link))
        Links::openLink(link);
}

} // namespace jorvex
