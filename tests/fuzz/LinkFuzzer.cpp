/*
 * Runs one text through the link finder, the web address check, the QR payload parser and the file
 * name cleaner, and checks what each lets through. The steps are independent, and finding no link
 * or payload is a valid result.
 */
#include "core/utils/Links.h"
#include "core/utils/QrPayload.h"
#include "core/utils/Text.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

/// Texts that strangers write: links, QR payloads and file names.
void fuzz(const QByteArray& input)
{
    const auto text = QString::fromUtf8(input);
    for (const auto& [start, link] : LinkUtils::matches(text))
        promise(text.mid(start, link.size()) == link, "a link is a piece of its text");
    if (const auto url = LinkUtils::webUri(text))
        promise(url->scheme().startsWith("http") && url->userInfo().isEmpty(),
                "only plain web addresses open");
    if (const auto payload = parseZunaroQrPayload(text))
        promise(!payload->id.isEmpty(), "a payload has an id");

    const auto name = safeFileName(text);
    // The limit is measured in UTF-8 bytes, not characters, since file systems commonly count a
    // name that way.
    promise(!name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
                name.toUtf8().size() <= 255,
            "a file name stays in its folder");
}

} // namespace jorvex
