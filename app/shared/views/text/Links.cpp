/*
 * Prepares message text for rich text display and opens the links in it. Plain text is escaped and
 * its web addresses become anchors; Markdown is parsed into a temporary document, restyled block
 * by block and written out as HTML. Opening goes through one function, which reports failure in a
 * snack bar.
 */
#include "shared/views/text/Links.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Links.h"

#include <QDesktopServices>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace jorvex {
namespace {

QString escaped(const QString& text)
{
    // Escaping comes first, or the tags and entities added after it would be escaped too. "a  b"
    // becomes "a &nbsp;b", because HTML would merge the two spaces.
    return text.toHtmlEscaped().replace("  ", " &nbsp;").replace('\n', "<br>");
}

void styleBlock(const QTextBlock& block, bool dark)
{
    auto format = block.blockFormat();
    const int heading = format.headingLevel();
    const bool quoted = format.intProperty(QTextFormat::BlockQuoteLevel) > 0;
    // The level is read above before it is cleared, since spacing, size and weight depend on it.
    // At level 0 the block is written out as a paragraph and not as a heading tag, which would
    // bring its own style.
    format.setHeadingLevel(0);
    format.setLineHeight(heading ? 110 : 125, QTextBlockFormat::ProportionalHeight);
    format.setTopMargin(heading ? 14 : 4);
    format.setBottomMargin(6);
    QTextCursor cursor(block);
    cursor.setBlockFormat(format);

    // The runs are copied before any edit, because formatting can merge fragments under the
    // iterator. They are held last to first: removing an image at position 4 shifts only the text
    // after it, which is already done.
    QList<QTextFragment> fragments;
    for (auto piece = block.begin(); !piece.atEnd(); ++piece)
        fragments.prepend(piece.fragment());
    QList<std::tuple<int, int, QTextCharFormat>> runs;
    for (const auto& fragment : fragments)
        runs.append({fragment.position(), fragment.length(), fragment.charFormat()});
    for (auto& [position, length, style] : runs) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        if (style.isImageFormat()) {
            cursor.removeSelectedText();
            continue;
        }
        style.clearProperty(QTextFormat::FontSizeAdjustment);
        style.clearProperty(QTextFormat::FontPointSize);
        // Body text gets 15 pixels and levels 1, 2 and 3 get 24, 20 and 18; a level 5 heading is
        // capped to index 3 and gets 18 as well.
        style.setProperty(QTextFormat::FontPixelSize, std::array{15, 24, 20, 18}[std::min(heading, 3)]);
        if (heading)
            style.setFontWeight(heading < 3 ? QFont::Bold : QFont::DemiBold);
        if (quoted) {
            style.setFontItalic(true);
            style.setForeground(QColor(dark ? "#A5A6AB" : "#787878"));
        }
        // Comes after the quote colour so that a link inside a quote still looks like a link.
        if (style.isAnchor())
            style.setForeground(QColor("#2196F3"));
        cursor.setCharFormat(style);
    }
}

} // namespace

void Links::openLink(const QString& text)
{
    const auto address = LinkUtils::webUri(text);
    // Text that gives no web address and an address that the system cannot open end in the same
    // message.
    if (!address || !QDesktopServices::openUrl(*address))
        AppSnackBar::plain(localized("link_open_failed"));
}

void Links::openIfWebLink(const QString& text)
{
    // Only a match at the very start counts; a link further on, or none at all (-1), does nothing.
    if (text.indexOf(LinkUtils::urlRegex()) == 0)
        openLink(text);
}

QString Links::markup(const QString& text)
{
    QString html;
    qsizetype done = 0;
    // Relies on matches that come in order and do not overlap, as each round copies the text
    // between the previous link and this one.
    for (const auto& [start, link] : LinkUtils::matches(text)) {
        html += escaped(text.mid(done, start - done));
        // The target is percent-encoded whole, its colon and slashes included, so whoever handles
        // the activated link must decode it first.
        html += "<a href=\"" + QUrl::toPercentEncoding(link) + "\">" + escaped(link) + "</a>";
        done = start + link.size();
    }
    // An empty result means that no link was found, even when the text is not empty.
    return html.isEmpty() ? html : html + escaped(text.mid(done));
}

QString Links::plainMarkup(const QString& text)
{
    return escaped(text);
}

QString Links::markdownAsHtml(const QString& markdown, bool dark)
{
    auto font = QGuiApplication::font();
    font.setPixelSize(15);
    QTextDocument document;
    document.setDefaultFont(font);
    // HTML tags inside the Markdown are not interpreted as markup.
    document.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub) |
                                       QTextDocument::MarkdownNoHTML);
    for (auto block = document.begin(); block.isValid(); block = block.next())
        styleBlock(block, dark);
    return document.toHtml();
}

} // namespace jorvex
