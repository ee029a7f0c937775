/*
 * Finds web links in running text and turns a text into a web address. The pattern proposes
 * candidates, trailing punctuation is trimmed off, and webUri() has the last word on which of them
 * count as links. containsLink() asks the pattern alone, so it can say yes where matches() finds
 * nothing.
 */
#include "core/utils/Links.h"

namespace jorvex::LinkUtils {
namespace {

constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;

QString withoutTrailingPunctuation(QString link)
{
    while (!link.isEmpty() && QStringView(u".,;!'").contains(link.back()))
        link.chop(1);
    // Without an opening parenthesis in the link, the closing one is taken to belong to the
    // sentence around it.
    if (link.endsWith(')') && !link.contains('('))
        link.chop(1);
    return link;
}

} // namespace

// A comma or semicolon stays part of the link unless another link starts right after it.
const QRegularExpression& urlRegex()
{
    // Possessive, so that a link of any length needs no backtracking stack.
    static const QRegularExpression pattern(
        R"((?:https?://|www\.)(?:[^\s<>",;，。！？；、（）【】《》“”‘’]++|[,;](?!https?://|www\.))++)",
        anyCase | unicode);
    return pattern;
}

bool containsLink(const QString& text)
{
    return text.contains(urlRegex());
}

QList<Match> matches(const QString& text)
{
    QList<Match> found;
    for (const auto& match : urlRegex().globalMatch(text)) {
        // Only the end is trimmed, so the start of the raw match still holds for the shorter link.
        const auto link = withoutTrailingPunctuation(match.captured());
        if (webUri(link))
            found.append({match.capturedStart(), link});
    }
    return found;
}

QStringList extractLinks(const QString& text)
{
    QStringList links;
    for (const auto& match : matches(text))
        links.append(match.text);
    return links;
}

std::optional<QUrl> webUri(const QString& text)
{
    static const QRegularExpression forbidden(R"([\s\\\x00-\x1F\x7F])", unicode);
    static const QRegularExpression scheme("^[a-z][a-z0-9+.-]*:", anyCase);
    static const QRegularExpression hostWithPort(R"(^www\.[^/?#:]+:\d{1,5}(?:[/?#]|$))", anyCase);
    static const QRegularExpression userInfo("^[^/]*//[^/?#]*@");

    auto address = text.trimmed();
    if (address.isEmpty() || address.contains(forbidden))
        return std::nullopt;
    // A www host with a port fits the scheme pattern too, as schemes may hold dots; without the
    // second test it would get no prefix and its host would be read as the scheme.
    if (!address.contains(scheme) || address.contains(hostWithPort))
        address.prepend(address.startsWith("//") ? "https:" : "https://");

    const QUrl url(address);
    const bool isWeb = url.scheme() == "http" || url.scheme() == "https";
    if (!url.isValid() || !isWeb || url.host().isEmpty() || address.contains(userInfo))
        return std::nullopt;
    return url;
}

} // namespace jorvex::LinkUtils
