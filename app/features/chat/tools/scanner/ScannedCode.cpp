/*
 * Turns the texts decoded from a picture into one ScannedCode, and a server's user record into
 * plain strings. readScannedCode() settles on one text, compares it with the download address,
 * then hands it to the payload parser and puts the parsed id through namesSomething(). Neither
 * function keeps state or sends a request.
 */
#include "features/chat/tools/scanner/ScannedCode.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiConfig.h"

#include <algorithm>

namespace jorvex {
namespace {

bool namesSomething(const QString& id)
{
    if (id.size() > maxScannedIdLength || id == "." || id == "..")
        return false;
    return std::ranges::none_of(id, [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

ScannedCode readScannedCode(const QStringList& texts, const std::optional<QUrl>& downloadAddress)
{
    // Of several codes in one picture, the first that says anything is the one acted on.
    const auto first =
        std::ranges::find_if(texts, [](const QString& text) { return !text.trimmed().isEmpty(); });
    if (first == texts.end())
        return {};

    const auto text = first->trimmed();
    // A text of 1024 characters is still compared and parsed; one of 1025 skips both and ends as
    // unrecognised. The address comes first, so that it counts as the download even if the parser
    // would take it.
    if (downloadAddress && text.size() <= maxScannedTextLength &&
        QUrl(text, QUrl::StrictMode) == *downloadAddress)
        return {.kind = ScannedCode::Kind::download, .address = *downloadAddress};
    const auto payload = text.size() <= maxScannedTextLength ? parseZunaroQrPayload(text) : std::nullopt;
    if (!payload || !namesSomething(payload->id))
        return {.kind = ScannedCode::Kind::unrecognised};
    return {.kind = ScannedCode::Kind::code, .payload = *payload};
}

ScannedUser scannedUser(const Json& user)
{
    const auto present = [&](const char* key) { return !user[key].isNull(); };
    // Trimmed before the test below, so that a blank avatar gives an empty address and not a media
    // URL built from spaces.
    const auto avatar = user["avatar"].isNull() ? QString() : user["avatar"].text().trimmed();
    return {.id = user["id"].isNull() ? QString() : user["id"].text(),
            .name = present("nickname")   ? user["nickname"].text()
                    : present("username") ? user["username"].text()
                                          : localized("default_user_name"),
            .username = user["username"].isNull() ? QString() : user["username"].text(),
            .avatarUrl = avatar.isEmpty() ? QString() : ApiConfig::getMediaUrl(avatar),
            .bio = user["bio"].isNull() ? QString() : user["bio"].text()};
}

} // namespace jorvex
